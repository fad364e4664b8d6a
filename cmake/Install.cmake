# The install folder and the Debian package.
#
#   cmake --install build --prefix DIR
# puts a self-contained folder in DIR: the programs sabrimo and sabrimo-calc,
# the manual, an icon and a desktop entry that point into DIR, and the
# example files under examples/; it writes no file of the user's. Where the
# user may write DIR, the programs keep sabrimo.ini and Inherit.txt beside
# themselves, and their first start copies the examples there; where not,
# each user's own are in $XDG_DATA_HOME/sabrimo (~/.local/share/sabrimo),
# which their first start makes from the examples (platform/AppPaths.h).
#
#   cmake --build build --target package     (or: cd build && cpack)
# makes the Debian package. It installs the same folder as /usr/lib/sabrimo,
# owned by root and writable by root alone, so that no user can replace a
# program another user runs, and marked as shared (AppPaths::
# SharedInstallMark), so that every user's files are in their own data
# folder, root's too, which the package never touches (purging it leaves
# them). The
# programs are reached by name through /usr/bin/sabrimo and
# /usr/bin/sabrimo-calc, symbolic links into that folder: a program finds
# its manual and examples, and decides where the settings live, from the
# folder of its executable with the links resolved (/proc/self/exe), so the
# links change nothing of that. Around it, what a desktop and Debian look
# for under /usr/share: the desktop entry, the icons, the AppStream
# metainfo, the scenario files' MIME type, the manual pages, the copyright
# and the changelog.
#
# Components: "program" is the folder's content, in both; "folder" is what
# only the plain install does (the package has no table beside the
# program, and its desktop entry and icon live under /usr/share); "system"
# is what lies outside the folder, only in the package.

set(SABRIMO_PACKAGE_FOLDER /usr/lib/sabrimo)
set(packaging ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(packaging_build ${CMAKE_CURRENT_BINARY_DIR}/packaging)

# The project as the package and the software centres name it.
set(SABRIMO_MAINTAINER "SABRIMO 開発プロジェクト <${SABRIMO_CONTACT_ADDRESS}>" CACHE STRING
    "Maintainer of the Debian package (name <address>), also named in its changelog and copyright")
set(SABRIMO_HOMEPAGE "https://sabrimo.example.org/" CACHE STRING "The project's web page")
set(SABRIMO_SCREENSHOTS_URL "${SABRIMO_HOMEPAGE}docs/" CACHE STRING
    "Where the pictures of docs/ are published, ending in a slash (the AppStream screenshots)")
set(SABRIMO_APPSTREAM_ID "org.example.sabrimo" CACHE STRING
    "AppStream id: the project's domain reversed, then sabrimo; never changed once released")
set(SABRIMO_DEBIAN_REVISION 1 CACHE STRING "Debian revision of the package, restarted at 1 for each version")
set(SABRIMO_DEBIAN_VERSION ${PROJECT_VERSION}-${SABRIMO_DEBIAN_REVISION})

# The release's date, for the changelog and the metainfo: SOURCE_DATE_EPOCH
# when set, else the date of the commit built, else today. The same commit
# thus makes the same package.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_CURRENT_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
if(commit_time)
  set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
endif()
string(TIMESTAMP SABRIMO_RELEASE_TIME "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP SABRIMO_RELEASE_DAY "%Y-%m-%d" UTC)
if(commit_time)
  unset(ENV{SOURCE_DATE_EPOCH})
endif()

# Folders made by the install do not take their mode from the umask of
# whoever builds the package.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS sabrimo sabrimo-calc RUNTIME DESTINATION . COMPONENT program)
# A stripped install (the package, cmake --install --strip) also leaves out
# the compiler's notes, as dh_strip does; the version block stays. (No
# variable of an install(CODE) script here is named like a component:
# the install script's tests of the component would read its value.)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(stripped_program sabrimo sabrimo-calc)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${stripped_program}\")
    endforeach()
  endif()
" COMPONENT program)
install(FILES ${SABRIMO_MANUAL_PDF} DESTINATION . COMPONENT program)
install(FILES examples/Inherit.txt examples/sabrimo.ini DESTINATION examples COMPONENT program)

# The folder's own desktop entry names the folder it was installed to.
set(desktop_template ${packaging}/sabrimo.desktop.in)
install(FILES ${packaging}/sabrimo.svg DESTINATION . COMPONENT folder)
install(CODE "
  set(installed \"\${CMAKE_INSTALL_PREFIX}\")
  set(staged \"\$ENV{DESTDIR}\${installed}\")
  set(SABRIMO_DESKTOP_EXEC \"\\\"\${installed}/sabrimo\\\"\")
  set(SABRIMO_DESKTOP_ICON \"\${installed}/sabrimo.svg\")
  configure_file(\"${desktop_template}\" \"\${staged}/sabrimo.desktop\" @ONLY NO_SOURCE_PERMISSIONS)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${staged}/sabrimo.desktop\")
  message(STATUS \"Installing: \${staged}/sabrimo.desktop\")
" COMPONENT folder)

# The package's folder is every user's: the mark keeps root's files out
# of it as well (see platform/AppPaths.h).
install(FILES ${packaging}/shared-install DESTINATION . COMPONENT system EXCLUDE_FROM_ALL)

# The package's programs on PATH: relative links, so that the package
# unpacked anywhere (dpkg --root, a test) still points into itself.
file(MAKE_DIRECTORY ${packaging_build}/bin)
foreach(program sabrimo sabrimo-calc)
  file(RELATIVE_PATH target /usr/bin ${SABRIMO_PACKAGE_FOLDER}/${program})
  file(CREATE_LINK ${target} ${packaging_build}/bin/${program} SYMBOLIC)
  install(FILES ${packaging_build}/bin/${program} DESTINATION /usr/bin COMPONENT system EXCLUDE_FROM_ALL)
endforeach()

# The desktop entry, started by name from PATH with a scenario file to open.
set(SABRIMO_DESKTOP_EXEC sabrimo)
set(SABRIMO_DESKTOP_ICON sabrimo)
configure_file(${desktop_template} ${packaging_build}/sabrimo.desktop @ONLY)
install(FILES ${packaging_build}/sabrimo.desktop
        DESTINATION /usr/share/applications COMPONENT system EXCLUDE_FROM_ALL)

# The icon in every hicolor size, drawn from the SVG, beside the SVG itself.
include(${packaging}/Icons.cmake)
set(icon_pngs)
foreach(size IN LISTS SABRIMO_ICON_SIZES)
  set(png ${packaging_build}/icons/${size}x${size}/sabrimo.png)
  sabrimo_render_icon(${size} ${png})
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION /usr/share/icons/hicolor/${size}x${size}/apps
          COMPONENT system EXCLUDE_FROM_ALL)
endforeach()
add_custom_target(sabrimo_icons ALL DEPENDS ${icon_pngs})
install(FILES ${packaging}/sabrimo.svg
        DESTINATION /usr/share/icons/hicolor/scalable/apps COMPONENT system EXCLUDE_FROM_ALL)

# Scenario files (*.sabrimo) as documents of their own type, and what
# software centres show.
install(FILES ${packaging}/sabrimo-mime.xml RENAME sabrimo.xml
        DESTINATION /usr/share/mime/packages COMPONENT system EXCLUDE_FROM_ALL)
set(SABRIMO_METAINFO ${packaging_build}/${SABRIMO_APPSTREAM_ID}.metainfo.xml)
configure_file(${packaging}/sabrimo.metainfo.xml.in ${SABRIMO_METAINFO} @ONLY)
install(FILES ${SABRIMO_METAINFO} DESTINATION /usr/share/metainfo COMPONENT system EXCLUDE_FROM_ALL)

# The manual pages, once the build makes them.
if(SABRIMO_MAN_PAGES)
  install(FILES ${SABRIMO_MAN_PAGES} DESTINATION /usr/share/man/man1 COMPONENT system EXCLUDE_FROM_ALL)
endif()

# The terms and the history of the package, as Debian keeps them. The
# changelog is compressed as dpkg-dev does (gzip -9n: no name, no time).
set(SABRIMO_DOC /usr/share/doc/sabrimo)
configure_file(${packaging}/copyright.in ${packaging_build}/copyright @ONLY)
configure_file(${packaging}/changelog.Debian.in ${packaging_build}/changelog.Debian @ONLY)
execute_process(COMMAND gzip -9n --stdout ${packaging_build}/changelog.Debian
                OUTPUT_FILE ${packaging_build}/changelog.Debian.gz RESULT_VARIABLE gzip_status)
if(NOT gzip_status EQUAL 0)
  message(FATAL_ERROR "gzip could not compress the package's changelog")
endif()
install(FILES ${packaging_build}/copyright ${packaging_build}/changelog.Debian.gz
        DESTINATION ${SABRIMO_DOC} COMPONENT system EXCLUDE_FROM_ALL)
# What lintian notes that is meant to be so, each with its reason.
install(FILES ${packaging}/lintian-overrides RENAME sabrimo
        DESTINATION /usr/share/lintian/overrides COMPONENT system EXCLUDE_FROM_ALL)

# The install folder as a user gets it (added before include(CTest), which
# defines BUILD_TESTING).
if(NOT DEFINED BUILD_TESTING OR BUILD_TESTING)
  find_program(SABRIMO_DESKTOP_FILE_VALIDATE desktop-file-validate)
  add_test(NAME tst_install_folder
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/install-check
            -DDESKTOP_FILE_VALIDATE=${SABRIMO_DESKTOP_FILE_VALIDATE}
            -P ${packaging}/check_install.cmake)
  set_tests_properties(tst_install_folder PROPERTIES LABELS install)
  find_program(SABRIMO_DPKG_DEB dpkg-deb)
  if(SABRIMO_DPKG_DEB)
    find_program(SABRIMO_LINTIAN lintian)
    find_program(SABRIMO_APPSTREAMCLI appstreamcli)
    set(man_page_names)
    foreach(page IN LISTS SABRIMO_MAN_PAGES)
      get_filename_component(name ${page} NAME)
      list(APPEND man_page_names ${name})
    endforeach()
    # Lists reach the script with commas: a semicolon would split the argument.
    string(REPLACE ";" "," man_page_names "${man_page_names}")
    string(REPLACE ";" "," icon_sizes "${SABRIMO_ICON_SIZES}")
    # The package, unpacked in SABRIMO_PACKAGE_CHECK/root, is the fixture of
    # the test of a shared install (tests/install).
    set(SABRIMO_PACKAGE_CHECK ${CMAKE_CURRENT_BINARY_DIR}/package-check)
    add_test(NAME tst_debian_package
      COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DCONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
              -DWORK=${SABRIMO_PACKAGE_CHECK} -DDPKG_DEB=${SABRIMO_DPKG_DEB}
              -DDESKTOP_FILE_VALIDATE=${SABRIMO_DESKTOP_FILE_VALIDATE}
              -DLINTIAN=${SABRIMO_LINTIAN} -DAPPSTREAMCLI=${SABRIMO_APPSTREAMCLI}
              -DFOLDER=${SABRIMO_PACKAGE_FOLDER} -DVERSION=${SABRIMO_DEBIAN_VERSION}
              -DMETAINFO=${SABRIMO_APPSTREAM_ID}.metainfo.xml -DICON_SIZES=${icon_sizes}
              -DMAN_PAGES=${man_page_names}
              -DOBJCOPY=${CMAKE_OBJCOPY} -DBUILT_PROGRAM=$<TARGET_FILE:sabrimo>
              -P ${packaging}/check_package.cmake)
    set_tests_properties(tst_debian_package PROPERTIES LABELS install FIXTURES_SETUP sabrimo_package
                         RESOURCE_LOCK sabrimo_build_tree)
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sabrimo)
set(CPACK_PACKAGE_VENDOR "${SABRIMO_PUBLISHER}")
set(CPACK_PACKAGE_CONTACT "${SABRIMO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SABRIMO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SABRIMO_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rice blast calculator for multiline cultivars (いもち病簡易計算)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "SABRIMO computes how leaf-blast lesions multiply over the infection\n"
  "generations in a field sown with a mixture of near-isogenic lines, and the\n"
  "damaged-grain rate that panicle blast then causes after heading. The windowed\n"
  "program and the batch calculator sabrimo-calc keep each user's settings and\n"
  "line/race table in ~/.local/share/sabrimo.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${SABRIMO_DEBIAN_REVISION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${SABRIMO_PACKAGE_FOLDER})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL program system)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The programs without their debug information (the version block, a
# section of its own, stays).
set(CPACK_STRIP_FILES ON)
# The Qt 6.4 libraries (print support for the graphs) and fontconfig the programs link,
# the window-system plugins that let the windows open, Qt's own texts in Japanese, and
# the fonts the windows and the manual are set in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), libfontconfig1, qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${packaging}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# cpack archives the manual's Japanese file name only under a UTF-8
# character set, whatever the caller's locale (packaging/cpack_locale.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${packaging}/cpack_locale.cmake)
include(CPack)
