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
# Once more on a laptop's screen, 1366 x 768 with a 32-pixel panel at the top.
add_test(NAME tst_e2e_walk_laptop COMMAND tst_e2e_walk)
set_tests_properties(tst_e2e_walk_laptop PROPERTIES LABELS e2e TIMEOUT 240
                     ENVIRONMENT "SABRIMO_E2E_SCREEN=1366x768;SABRIMO_E2E_PANEL=32")

# The graph windows as a window manager frames them: openbox in a private
# X server that xvfb-run starts on the first free display.
find_program(SABRIMO_XVFB_RUN xvfb-run)
find_program(SABRIMO_OPENBOX openbox)
if(SABRIMO_XVFB_RUN AND SABRIMO_OPENBOX)
    add_executable(tst_graphframe e2e/tst_graphframe.cpp)
    target_link_libraries(tst_graphframe PRIVATE sabrimo_ui Qt6::Test)
    add_test(NAME tst_graphframe
             COMMAND ${SABRIMO_XVFB_RUN} -a -s "-screen 0 1366x768x24"
                     sh ${CMAKE_CURRENT_SOURCE_DIR}/e2e/under_openbox.sh $<TARGET_FILE:tst_graphframe>)
    set_tests_properties(tst_graphframe PROPERTIES LABELS e2e ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 60)
else()
    message(STATUS "xvfb-run or openbox not found: tst_graphframe is not built")
endif()
