# The install folder and the Debian package.
#
#   cmake --install build --prefix DIR
# puts a self-contained folder in DIR: the programs sabrimo and sabrimo-calc,
# the manual, an icon and a desktop entry that point into DIR, the example
# files under examples/, and the example table as DIR/Inherit.txt when no
# table is there yet (a table the user has made is kept). The programs keep
# sabrimo.ini and Inherit.txt beside themselves, so DIR must stay writable
# for the people who use it.
#
#   cmake --build build --target package     (or: cd build && cpack)
# makes the Debian package, which installs the same folder as /opt/sabrimo,
# the desktop entry and icon where desktops look for them, and a postinst
# that gives /opt/sabrimo to the group "sabrimo" (see packaging/postinst).
#
# Components: "program" is the folder's content, in both; "folder" is what
# only the plain install does (the package's postinst copies the table
# instead, and its desktop entry lives under /usr/share); "system" is the
# desktop integration under /usr/share, only in the package.

set(SABRIMO_PACKAGE_FOLDER /opt/sabrimo)
set(packaging ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

install(TARGETS sabrimo sabrimo-calc RUNTIME DESTINATION . COMPONENT program)
if(SABRIMO_MANUAL_PDF)
  install(FILES ${SABRIMO_MANUAL_PDF} DESTINATION . COMPONENT program)
endif()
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
  add_test(NAME tst_install_folder
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/install-check
            -P ${packaging}/check_install.cmake)
  set_tests_properties(tst_install_folder PROPERTIES LABELS install)
  find_program(SABRIMO_DPKG_DEB dpkg-deb)
  if(SABRIMO_DPKG_DEB)
    add_test(NAME tst_debian_package
      COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DCONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
              -DWORK=${CMAKE_CURRENT_BINARY_DIR}/package-check -DDPKG_DEB=${SABRIMO_DPKG_DEB}
              -P ${packaging}/check_package.cmake)
    set_tests_properties(tst_debian_package PROPERTIES LABELS install)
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
  "program and the batch calculator sabrimo-calc keep their files in\n"
  "/opt/sabrimo, where members of the group sabrimo may save.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${SABRIMO_PACKAGE_FOLDER})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL program system)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt 6.4 libraries and fontconfig the programs link, the window-system plugins that
# let the windows open, the fonts the windows and the manual are set in,
# and addgroup for the postinst.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libfontconfig1, qt6-qpa-plugins, fonts-ipafont-gothic, adduser")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${packaging}/postinst ${packaging}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
