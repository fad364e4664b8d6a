# The fuzz targets, one Fuzz<Name>.cpp each, and the fixture folders of the
# tests whose files are good seeds for each (paths from the source root).
# Read by fuzz/CMakeLists.txt, tests/fuzz/regression.cmake and, run as
# `cmake -P fuzz/targets.cmake`, by scripts/fuzz.sh, which is given one
# line a target: its name, then its fixture folders.
set(SABRIMO_FUZZ_TARGETS NumberText VelFuncs CommaText InheritTable IniFile AmedasReader VersionBlock)
set(SABRIMO_FUZZ_FIXTURES_InheritTable tests/fixtures/calc)
set(SABRIMO_FUZZ_FIXTURES_IniFile tests/fixtures/calc tests/fixtures/amedas)
set(SABRIMO_FUZZ_FIXTURES_AmedasReader tests/fixtures/amedas tests/fixtures/amedas-real)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    foreach(name IN LISTS SABRIMO_FUZZ_TARGETS)
        list(JOIN SABRIMO_FUZZ_FIXTURES_${name} " " folders)
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${name} ${folders}")
    endforeach()
endif()
