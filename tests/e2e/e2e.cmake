# The real program in a private X server (Xvfb), driven with xdotool and
# photographed with ImageMagick's import, as a user would work with it.
sabrimo_add_test(tst_e2e_walk e2e e2e/tst_e2e_walk.cpp e2e/XSession.cpp)
target_link_libraries(tst_e2e_walk PRIVATE Qt6::Gui)
target_compile_definitions(tst_e2e_walk PRIVATE
    SABRIMO_PROGRAM="$<TARGET_FILE:sabrimo>"
    SABRIMO_VERSION="${PROJECT_VERSION}"
    SABRIMO_EXAMPLES="${PROJECT_SOURCE_DIR}/examples")
add_dependencies(tst_e2e_walk sabrimo)
set_tests_properties(tst_e2e_walk PROPERTIES TIMEOUT 240)
