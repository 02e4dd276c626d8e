# Win32 tests that create the player's real windows inside the test process,
# run under Wine through the cross-compiling emulator. One CTest test per
# program keeps the number of Wine processes small.
add_library(fobba_test_support STATIC ${CMAKE_SOURCE_DIR}/tests/support/windows_test_support.cpp)
target_include_directories(fobba_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(fobba_test_support PUBLIC user32)

file(GLOB FOBBA_WIN32_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win32/*_test.cpp)
add_executable(win32_tests ${FOBBA_WIN32_TESTS} ${CMAKE_SOURCE_DIR}/tests/win32/player_session.cpp)
target_link_libraries(win32_tests PRIVATE fobba_win32 fobba_test_support gtest_main)
fobba_resources(win32_tests)
set(FOBBA_TEST_WORK ${CMAKE_BINARY_DIR}/test-work)
file(MAKE_DIRECTORY ${FOBBA_TEST_WORK}/win32)
add_test(NAME win32_tests COMMAND win32_tests WORKING_DIRECTORY ${FOBBA_TEST_WORK}/win32)
set_tests_properties(win32_tests PROPERTIES LABELS win32
  ENVIRONMENT "FOBBA_FIXTURES=${CMAKE_BINARY_DIR}/fixtures")
