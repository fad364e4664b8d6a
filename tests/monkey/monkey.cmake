# Random keys and clicks on every window, offscreen, with a seed printed at
# the start (SABRIMO_MONKEY_SEED repeats a run, SABRIMO_MONKEY_ACTIONS sets
# the actions per scenario). `ctest -L monkey` runs it alone.
sabrimo_add_ui_test(tst_monkey monkey/tst_monkey.cpp monkey/Monkey.cpp)
target_compile_definitions(tst_monkey PRIVATE SABRIMO_EXAMPLES="${PROJECT_SOURCE_DIR}/examples")
# Under ctest the seed is fixed, so that every run of the suite does the same
# actions; run the program by hand for new seeds.
set_tests_properties(tst_monkey PROPERTIES LABELS "ui;monkey" TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SABRIMO_MONKEY_SEED=300")
