# Every input that once broke a reader (fuzz/regression/<target>/) and the
# seed corpus (fuzz/corpus/<target>/), replayed through the fuzz entry point
# in the ordinary build. Included from tests/CMakeLists.txt.
set(sabrimo_fuzz_dir ${PROJECT_SOURCE_DIR}/fuzz)
foreach(name NumberText VelFuncs CommaText InheritTable IniFile AmedasReader VersionBlock)
    sabrimo_add_test(tst_fuzz_${name} core
        ${sabrimo_fuzz_dir}/Fuzz${name}.cpp ${sabrimo_fuzz_dir}/FuzzReplay.cpp)
    target_compile_definitions(tst_fuzz_${name} PRIVATE
        SABRIMO_FUZZ_REGRESSION="${sabrimo_fuzz_dir}/regression/${name}"
        SABRIMO_FUZZ_CORPUS="${sabrimo_fuzz_dir}/corpus/${name}")
    target_include_directories(tst_fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})
endforeach()
