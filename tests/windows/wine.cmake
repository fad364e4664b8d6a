# The tests of a Windows build, run on Linux under wine (Debian's wine):
# each test program through wine_run.sh, which gives wine a prefix of the
# build's own and finds Qt's libraries and the compiler's runtime where the
# build took them from. The prefix is made once, before any test, by the
# fixture test wine_prefix; it never sees a display, so that no test
# depends on one (the walk of the real windows has a prefix of its own).
find_program(SABRIMO_WINE wine REQUIRED)
set(SABRIMO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)

get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT qt_core_dll)
    get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(qt_bin ${qt_core_dll} DIRECTORY)
get_filename_component(qt_prefix ${qt_bin} DIRECTORY)
set(wine_folders ${qt_bin})
foreach(dll IN LISTS SABRIMO_WINDOWS_RUNTIME)
    get_filename_component(folder ${dll} DIRECTORY)
    get_filename_component(folder ${folder} REALPATH)
    list(APPEND wine_folders ${folder})
endforeach()
list(REMOVE_DUPLICATES wine_folders)
list(TRANSFORM wine_folders PREPEND "Z:")
list(JOIN wine_folders ";" wine_path)
string(REPLACE "/" "\\" wine_path "${wine_path}")
set(SABRIMO_WINE_PATH "${wine_path}")
set(SABRIMO_QT_PLUGINS ${qt_prefix}/plugins)
# The tests find Qt's Japanese translation in the translations folder of
# a Qt prefix (QLibraryInfo), as the program does in its own folder.
set(SABRIMO_TEST_QT_PREFIX ${CMAKE_BINARY_DIR}/test-qt-prefix)
file(MAKE_DIRECTORY ${SABRIMO_TEST_QT_PREFIX}/translations)
file(COPY ${SABRIMO_QT_TRANSLATION} DESTINATION ${SABRIMO_TEST_QT_PREFIX}/translations)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine_run.sh.in ${CMAKE_BINARY_DIR}/wine_run.sh @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine_run.sh)

add_test(NAME wine_prefix COMMAND ${CMAKE_BINARY_DIR}/wine_run.sh --make-prefix)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix LABELS core TIMEOUT 300)

# The qt.conf beside the test programs points Qt at that prefix.
function(sabrimo_finish_windows_tests)
    set(programs ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    if(NOT programs)
        set(programs ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    file(WRITE ${programs}/qt.conf
         "[Paths]\nPrefix = ${SABRIMO_TEST_QT_PREFIX}\nPlugins = ${SABRIMO_QT_PLUGINS}\n")
    get_property(folder_tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS folder_tests)
        if(test STREQUAL "wine_prefix")
            continue()
        endif()
        set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED wine_prefix)
        if(test IN_LIST SABRIMO_LINUX_ONLY_TESTS)
            set_tests_properties(${test} PROPERTIES DISABLED TRUE)
        endif()
    endforeach()
endfunction()

# The numbers of both builds, byte for byte.
add_test(NAME tst_windows_same_output
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/same_output.sh ${SABRIMO_HOST_BUILD}/app/sabrimo-calc
                 ${CMAKE_BINARY_DIR}/wine_run.sh $<TARGET_FILE:sabrimo-calc> ${CMAKE_CURRENT_SOURCE_DIR}/fixtures)
set_tests_properties(tst_windows_same_output PROPERTIES LABELS e2e TIMEOUT 900)

# The packages as users get them (made by the target windows-packages,
# which scripts/windows.sh builds before it runs the tests): the real
# windows driven from the keyboard, the installer and the zip.
set(windows_stage ${CMAKE_BINARY_DIR}/windows/SABRIMO-${PROJECT_VERSION})
add_test(NAME tst_windows_walk
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/walk_under_wine.sh ${windows_stage} ${PROJECT_VERSION}
                 ${CMAKE_BINARY_DIR}/walk-pictures)
set_tests_properties(tst_windows_walk PROPERTIES LABELS e2e TIMEOUT 300)
add_test(NAME tst_windows_installer
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/installer_under_wine.sh
                 ${CMAKE_BINARY_DIR}/SABRIMO-${PROJECT_VERSION}-setup.exe
                 ${CMAKE_BINARY_DIR}/SABRIMO-${PROJECT_VERSION}-win64.zip ${SABRIMO_HOST_BUILD}/app/sabrimo-calc)
set_tests_properties(tst_windows_installer PROPERTIES LABELS install TIMEOUT 600)
