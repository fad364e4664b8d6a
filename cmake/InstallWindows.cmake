# The Windows program folder, component "program": the programs, the
# manual, the examples, and everything they need beside them on a Windows
# that has no Qt: Qt's libraries, its platform and style plugins, its
# Japanese translation, the compiler's runtime, and the IPA fonts for a
# Windows without the MS fonts. Laid out as windeployqt lays it out; qt.conf
# makes the folder Qt's prefix, so Qt finds its translation there.
install(TARGETS sabrimo sabrimo-calc RUNTIME DESTINATION . COMPONENT program)
install(FILES ${SABRIMO_MANUAL_PDF} DESTINATION . COMPONENT program)
install(FILES examples/Inherit.txt examples/sabrimo.ini DESTINATION examples COMPONENT program)

foreach(library Core Gui Widgets PrintSupport)
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::${library} DESTINATION . COMPONENT program)
endforeach()
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin DESTINATION platforms COMPONENT program)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin DESTINATION styles COMPONENT program)

# The runtime of the compiler that built both Qt and the programs.
set(SABRIMO_WINDOWS_RUNTIME)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "The compiler's runtime library ${dll} was not found")
  endif()
  list(APPEND SABRIMO_WINDOWS_RUNTIME ${found})
endforeach()
install(FILES ${SABRIMO_WINDOWS_RUNTIME} DESTINATION . COMPONENT program)

# Qt's own dialogs in Japanese: the translation Debian ships
# (qt6-translations-l10n), which is the same on every system.
set(SABRIMO_QT_TRANSLATION /usr/share/qt6/translations/qtbase_ja.qm CACHE FILEPATH "Qt's Japanese translation")
install(FILES ${SABRIMO_QT_TRANSLATION} DESTINATION translations COMPONENT program)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows/qt.conf DESTINATION . COMPONENT program)

# Debian's IPA fonts (fonts-ipafont-gothic) and their licence.
set(SABRIMO_IPA_FONTS /usr/share/fonts/opentype/ipafont-gothic CACHE PATH "The folder of ipag.ttf and ipagp.ttf")
install(FILES ${SABRIMO_IPA_FONTS}/ipag.ttf ${SABRIMO_IPA_FONTS}/ipagp.ttf DESTINATION fonts COMPONENT program)
install(FILES /usr/share/doc/fonts-ipafont-gothic/copyright DESTINATION fonts RENAME IPA_Font_License.txt
        COMPONENT program)

# The installer, the zip and the icon (cmake/WindowsPackages.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/WindowsPackages.cmake)
# Explorer, the task bar and the Start menu show the program with its icon.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/windows/icon.rc CONTENT "1 ICON \"${SABRIMO_WINDOWS_ICON}\"\n")
target_sources(sabrimo PRIVATE ${CMAKE_BINARY_DIR}/windows/icon.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/windows/icon.rc TARGET_DIRECTORY sabrimo
                            PROPERTIES OBJECT_DEPENDS ${SABRIMO_WINDOWS_ICON})
add_dependencies(sabrimo sabrimo_windows_icon)

# A stripped install (the packages are made with --strip) strips the
# libraries too, which the toolchain ships with their debugging sections:
# the folder is half the size.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB_RECURSE stripped_libraries \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
    foreach(stripped_library IN LISTS stripped_libraries)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${stripped_library}\" RESULT_VARIABLE stripped)
      if(NOT stripped EQUAL 0)
        message(FATAL_ERROR \"Could not strip \${stripped_library}\")
      endif()
    endforeach()
  endif()
" COMPONENT program)
