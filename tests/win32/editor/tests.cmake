# The quiz editor's Win32 tests: its real windows inside the test process,
# under Wine, with the player's windows to play the quiz it creates.
add_executable(quizedit_tests
  ${CMAKE_SOURCE_DIR}/tests/win32/editor/editor_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/win32/editor/editor_session.cpp
  ${CMAKE_SOURCE_DIR}/tests/win32/editor/scaled_screen_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/win32/editor/refusing_folder_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/win32/player_session.cpp)
target_include_directories(quizedit_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/win32 ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(quizedit_tests PRIVATE quizedit_win32 fobba_win32 fobba_test_support gtest_main psapi)
# The player's resources and manifest, and the editor's dialog without its own.
fobba_resources(quizedit_tests)
quizedit_resources(quizedit_tests editor.rc)
add_dependencies(quizedit_tests quizzes fobba_test_media)
file(MAKE_DIRECTORY ${FOBBA_TEST_WORK}/quizedit)
add_test(NAME quizedit_tests COMMAND quizedit_tests --gtest_filter=-ScaledScreen.*:RefusingFolder.* WORKING_DIRECTORY ${FOBBA_TEST_WORK}/quizedit)
set_tests_properties(quizedit_tests PROPERTIES ${FOBBA_GTEST_PASS} LABELS win32
  ENVIRONMENT "FOBBA_TEST_MEDIA=${FOBBA_TEST_MEDIA};FOBBA_EXAMPLES=${CMAKE_BINARY_DIR}/quizzes/examples;FOBBA_SOURCE_EXAMPLES=${CMAKE_SOURCE_DIR}/examples")
# The laptop at 125 % (1366 x 744 beside its taskbar) and a 1024 x 560 screen,
# at 120 dpi: alone, since the prefix's dpi changes for the run.
add_test(NAME quizedit_scaled_screens
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/win32/editor/scaled_screens.sh $<TARGET_FILE:quizedit_tests>
          ${FOBBA_TEST_WORK}/quizedit-scaled 1366x744 1024x560)
set_tests_properties(quizedit_scaled_screens PROPERTIES LABELS win32 RUN_SERIAL TRUE
  ENVIRONMENT "FOBBA_TEST_MEDIA=${FOBBA_TEST_MEDIA};FOBBA_EXAMPLES=${CMAKE_BINARY_DIR}/quizzes/examples")
# A folder that takes no file, made so for the run and made ordinary after it.
add_test(NAME quizedit_refusing_folder
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/win32/editor/refusing_folder.sh $<TARGET_FILE:quizedit_tests>
          ${FOBBA_TEST_WORK}/quizedit-refusing)
set_tests_properties(quizedit_refusing_folder PROPERTIES ${FOBBA_GTEST_PASS} LABELS win32)
