# Every input that once broke a reader (fuzz/regression/<target>/), the
# seed corpus (fuzz/corpus/<target>/) and the test fixtures that seed the
# target (fuzz/targets.cmake), replayed through the fuzz entry point in the
# ordinary build. Included from tests/CMakeLists.txt.
set(sabrimo_fuzz_dir ${PROJECT_SOURCE_DIR}/fuzz)
include(${sabrimo_fuzz_dir}/targets.cmake)
foreach(name IN LISTS SABRIMO_FUZZ_TARGETS)
    set(inputs ${sabrimo_fuzz_dir}/regression/${name} ${sabrimo_fuzz_dir}/corpus/${name})
    foreach(folder IN LISTS SABRIMO_FUZZ_FIXTURES_${name})
        list(APPEND inputs ${PROJECT_SOURCE_DIR}/${folder})
    endforeach()
    # Separated by "|", which no path here holds and which, unlike ":" and
    # ";", is not part of a Windows path or a CMake list.
    list(JOIN inputs "|" inputs)
    set(batch_sources)
    if(name IN_LIST SABRIMO_FUZZ_BATCH_TARGETS)
        sabrimo_fuzz_batch_sources(batch_sources)
    endif()
    sabrimo_add_test(tst_fuzz_${name} core
        ${sabrimo_fuzz_dir}/Fuzz${name}.cpp ${sabrimo_fuzz_dir}/FuzzReplay.cpp ${batch_sources})
    if(batch_sources)
        target_link_libraries(tst_fuzz_${name} PRIVATE sabrimo_cli)
    endif()
    target_compile_definitions(tst_fuzz_${name} PRIVATE SABRIMO_FUZZ_INPUTS="${inputs}")
    target_include_directories(tst_fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})
endforeach()
