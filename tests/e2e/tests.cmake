# End-to-end tests: a Win32 test program that starts copies of the real player
# as separate processes and drives them through their windows.
file(GLOB FOBBA_E2E_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*_test.cpp)
add_executable(e2e_tests ${FOBBA_E2E_TESTS} ${CMAKE_SOURCE_DIR}/tests/e2e/player_process.cpp)
target_include_directories(e2e_tests PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(e2e_tests PRIVATE fobba_portable fobba_test_support gtest_main)
add_dependencies(e2e_tests fobba quizzes)
file(MAKE_DIRECTORY ${FOBBA_TEST_WORK}/e2e)
add_test(NAME e2e_tests COMMAND e2e_tests WORKING_DIRECTORY ${FOBBA_TEST_WORK}/e2e)
set_tests_properties(e2e_tests PROPERTIES LABELS e2e
  ENVIRONMENT "FOBBA_PLAYER=$<TARGET_FILE:fobba>;FOBBA_E2E_WORK=${FOBBA_TEST_WORK}/e2e;FOBBA_FIXTURES=${CMAKE_BINARY_DIR}/quizzes/fixtures")

# A small tool for the screenshot script: waits for a window and closes it.
add_executable(window_tool ${CMAKE_SOURCE_DIR}/tests/e2e/window_tool.cpp)
target_link_libraries(window_tool PRIVATE user32)

add_test(NAME screenshot.bare
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/screenshot.sh $<TARGET_FILE:fobba> $<TARGET_FILE:window_tool>
          ${CMAKE_SOURCE_DIR}/build/screens/${CMAKE_SYSTEM_PROCESSOR}-bare.png ${FOBBA_TEST_WORK}/e2e)
set_tests_properties(screenshot.bare PROPERTIES LABELS screenshot)
