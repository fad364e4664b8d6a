# The install folder and the Debian package.
#
#   cmake --install build --prefix DIR
# puts a self-contained folder in DIR: the programs sabrimo and sabrimo-calc,
# the manual, an icon and a desktop entry that point into DIR, the example
# files under examples/, and the example table as DIR/Inherit.txt when no
# table is there yet (a table the user has made is kept). Where the user may
# write DIR, the programs keep sabrimo.ini and Inherit.txt beside
# themselves; where not, each user's own are in $XDG_DATA_HOME/sabrimo
# (~/.local/share/sabrimo), whose first start copies examples/Inherit.txt
# (platform/AppPaths.h).
#
#   cmake --build build --target package     (or: cd build && cpack)
# makes the Debian package, which installs the same folder as /opt/sabrimo,
# owned by root and writable by root alone, so that no user can replace a
# program another user runs; every user's files are in their own data
# folder, which the package never touches (purging it leaves them).
#
# Components: "program" is the folder's content, in both; "folder" is what
# only the plain install does (the package has no table beside the
# program, and its desktop entry lives under /usr/share); "system" is the
# desktop integration under /usr/share, only in the package.

set(SABRIMO_PACKAGE_FOLDER /opt/sabrimo)
set(packaging ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
# Folders made by the install do not take their mode from the umask of
# whoever builds the package.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS sabrimo sabrimo-calc RUNTIME DESTINATION . COMPONENT program)
install(FILES ${SABRIMO_MANUAL_PDF} DESTINATION . COMPONENT program)
install(FILES ${packaging}/sabrimo.svg DESTINATION . COMPONENT program)
install(FILES examples/Inherit.txt examples/sabrimo.ini DESTINATION examples COMPONENT program)

# The folder's own desktop entry names the folder it was installed to.
set(desktop_template ${packaging}/sabrimo.desktop.in)
install(CODE "
  set(folder \"\${CMAKE_INSTALL_PREFIX}\")
  set(staged \"\$ENV{DESTDIR}\${folder}\")
  set(SABRIMO_DESKTOP_EXEC \"\${folder}/sabrimo\")
  set(SABRIMO_DESKTOP_ICON \"\${folder}/sabrimo.svg\")
  configure_file(\"${desktop_template}\" \"\${staged}/sabrimo.desktop\" @ONLY NO_SOURCE_PERMISSIONS)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${staged}/sabrimo.desktop\")
  message(STATUS \"Installing: \${staged}/sabrimo.desktop\")
  if(EXISTS \"\${staged}/Inherit.txt\")
    message(STATUS \"Keeping: \${staged}/Inherit.txt\")
  else()
    file(INSTALL \"${CMAKE_CURRENT_SOURCE_DIR}/examples/Inherit.txt\" DESTINATION \"\${staged}\")
  endif()
" COMPONENT folder)

# Desktop integration of the package, where desktops look for it.
set(SABRIMO_DESKTOP_EXEC ${SABRIMO_PACKAGE_FOLDER}/sabrimo)
set(SABRIMO_DESKTOP_ICON sabrimo)
configure_file(${desktop_template} ${CMAKE_CURRENT_BINARY_DIR}/packaging/sabrimo.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/sabrimo.desktop
        DESTINATION /usr/share/applications COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${packaging}/sabrimo.svg
        DESTINATION /usr/share/icons/hicolor/scalable/apps COMPONENT system EXCLUDE_FROM_ALL)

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
    # The package, unpacked in SABRIMO_PACKAGE_CHECK/root, is the fixture of
    # the test of a shared install (tests/install).
    set(SABRIMO_PACKAGE_CHECK ${CMAKE_CURRENT_BINARY_DIR}/package-check)
    add_test(NAME tst_debian_package
      COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DCONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
              -DWORK=${SABRIMO_PACKAGE_CHECK} -DDPKG_DEB=${SABRIMO_DPKG_DEB}
              -DDESKTOP_FILE_VALIDATE=${SABRIMO_DESKTOP_FILE_VALIDATE}
              -P ${packaging}/check_package.cmake)
    set_tests_properties(tst_debian_package PROPERTIES LABELS install FIXTURES_SETUP sabrimo_package)
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sabrimo)
set(CPACK_PACKAGE_VENDOR "SABRIMO 開発プロジェクト")
set(CPACK_PACKAGE_CONTACT "SABRIMO 開発プロジェクト <${SABRIMO_CONTACT_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rice blast calculator for multiline cultivars (いもち病簡易計算)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "SABRIMO computes how leaf-blast lesions multiply over the infection\n"
  "generations in a field sown with a mixture of near-isogenic lines, and the\n"
  "damaged-grain rate that panicle blast then causes after heading. The windowed\n"
  "program and the batch calculator sabrimo-calc keep each user's settings and\n"
  "line/race table in ~/.local/share/sabrimo.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${SABRIMO_PACKAGE_FOLDER})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL program system)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt 6.4 libraries (print support for the graphs) and fontconfig the programs link,
# the window-system plugins that let the windows open, Qt's own texts in Japanese, and
# the fonts the windows and the manual are set in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), libfontconfig1, qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${packaging}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
