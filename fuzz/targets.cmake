# The fuzz targets, one Fuzz<Name>.cpp each, and the fixture folders of the
# tests whose files are good seeds for each (paths from the source root).
# Read by fuzz/CMakeLists.txt, tests/fuzz/regression.cmake and, run as
# `cmake -P fuzz/targets.cmake`, by scripts/fuzz.sh, which is given one
# line a target: its name, then its fixture folders.
set(SABRIMO_FUZZ_TARGETS NumberText VelFuncs CommaText InheritTable IniFile AmedasReader VersionBlock Scenario
    CalcArguments)
# The targets that run sabrimo-calc's own code (its command line and its
# batch run) besides the core library.
set(SABRIMO_FUZZ_BATCH_TARGETS CalcArguments)
# sabrimo-calc's own source files but the one with main(), from its target.
function(sabrimo_fuzz_batch_sources out)
    get_target_property(sources sabrimo-calc SOURCES)
    get_target_property(dir sabrimo-calc SOURCE_DIR)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(REMOVE_ITEM sources sabrimo_calc.cpp)
    list(TRANSFORM sources PREPEND ${dir}/)
    set(${out} ${sources} PARENT_SCOPE)
endfunction()
set(SABRIMO_FUZZ_FIXTURES_InheritTable tests/fixtures/calc)
set(SABRIMO_FUZZ_FIXTURES_IniFile tests/fixtures/calc tests/fixtures/amedas)
set(SABRIMO_FUZZ_FIXTURES_AmedasReader tests/fixtures/amedas tests/fixtures/amedas-real)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    foreach(name IN LISTS SABRIMO_FUZZ_TARGETS)
        list(JOIN SABRIMO_FUZZ_FIXTURES_${name} " " folders)
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${name} ${folders}")
    endforeach()
endif()
