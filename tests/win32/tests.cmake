# Win32 tests that create the player's real windows inside the test process,
# run under Wine through the cross-compiling emulator. One CTest test per
# program keeps the number of Wine processes small.
add_library(fobba_test_support STATIC ${CMAKE_SOURCE_DIR}/tests/support/windows_test_support.cpp)
target_include_directories(fobba_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(fobba_test_support PUBLIC user32)

file(GLOB FOBBA_WIN32_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win32/*_test.cpp)
add_executable(win32_tests ${FOBBA_WIN32_TESTS} ${CMAKE_SOURCE_DIR}/tests/win32/player_session.cpp)
target_link_libraries(win32_tests PRIVATE fobba_win32 quizpack_win32 fobba_test_support gtest_main)
fobba_resources(win32_tests)
add_dependencies(win32_tests quizzes)
set(FOBBA_TEST_WORK ${CMAKE_BINARY_DIR}/test-work)
file(MAKE_DIRECTORY ${FOBBA_TEST_WORK}/win32)
add_test(NAME win32_tests COMMAND win32_tests WORKING_DIRECTORY ${FOBBA_TEST_WORK}/win32)
# A program that Wine ends early exits with 0 and prints no summary: only the
# summary of a whole run counts as a pass.
set(FOBBA_GTEST_PASS "PASS_REGULAR_EXPRESSION;\\[  PASSED  \\];FAIL_REGULAR_EXPRESSION;\\[  FAILED  \\]")
set_tests_properties(win32_tests PROPERTIES ${FOBBA_GTEST_PASS} LABELS win32
  ENVIRONMENT "FOBBA_FIXTURES=${CMAKE_BINARY_DIR}/quizzes/fixtures")

# Pictures, sounds and videos that the picture and playback tests read from
# win32_tests' own resources (tests/win32/test_media.rc).
find_program(FOBBA_CONVERT convert REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(FOBBA_SOX sox REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(FOBBA_LAME lame REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(FOBBA_TEST_MEDIA ${CMAKE_BINARY_DIR}/test-media)
set(FOBBA_TEST_MEDIA_FILES wide.bmp halves.gif tall.jpg small-square.gif large-square.jpg red.ico
    low.mp3 high.mp3 right.avi left.avi noise.bin phone-photo.jpg)
list(TRANSFORM FOBBA_TEST_MEDIA_FILES PREPEND ${FOBBA_TEST_MEDIA}/)
add_custom_command(
  OUTPUT ${FOBBA_TEST_MEDIA_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FOBBA_TEST_MEDIA}
  COMMAND ${FOBBA_MAKE_MEDIA} test-files ${FOBBA_TEST_MEDIA}
  # Two-colour pictures, so that a scaled copy can be checked by its pixels.
  COMMAND ${FOBBA_CONVERT} -size 520x130 "xc:#00C000" -size 520x130 "xc:#FFFF00" -append
          BMP3:${FOBBA_TEST_MEDIA}/wide.bmp
  COMMAND ${FOBBA_CONVERT} -size 50x50 "xc:#FF0000" -size 50x50 "xc:#0000FF" +append ${FOBBA_TEST_MEDIA}/halves.gif
  COMMAND ${FOBBA_CONVERT} -size 45x100 "xc:#3050A0" -quality 90 ${FOBBA_TEST_MEDIA}/tall.jpg
  COMMAND ${FOBBA_CONVERT} -size 30x30 "xc:#F0A000" ${FOBBA_TEST_MEDIA}/small-square.gif
  COMMAND ${FOBBA_CONVERT} -size 300x300 "xc:#8030B0" -quality 90 ${FOBBA_TEST_MEDIA}/large-square.jpg
  COMMAND ${FOBBA_CONVERT} -size 32x32 "xc:#FF0000" ${FOBBA_TEST_MEDIA}/red.ico
  # A phone's 12-megapixel photo: half a second to decode and reduce.
  COMMAND ${FOBBA_CONVERT} -size 4000x3000 gradient:red-blue -quality 85 ${FOBBA_TEST_MEDIA}/phone-photo.jpg
  # Two seconds of tone each: long enough to be still playing when a test looks.
  COMMAND ${FOBBA_SOX} -n -r 22050 -c 1 -b 16 ${FOBBA_TEST_MEDIA}/low.wav synth 2 sine 330
  COMMAND ${FOBBA_SOX} -n -r 22050 -c 1 -b 16 ${FOBBA_TEST_MEDIA}/high.wav synth 2 sine 660
  COMMAND ${FOBBA_LAME} --quiet -m m -b 32 ${FOBBA_TEST_MEDIA}/low.wav ${FOBBA_TEST_MEDIA}/low.mp3
  COMMAND ${FOBBA_LAME} --quiet -m m -b 32 ${FOBBA_TEST_MEDIA}/high.wav ${FOBBA_TEST_MEDIA}/high.mp3
  DEPENDS ${FOBBA_MAKE_MEDIA}
  COMMENT "Making the test pictures, sounds and videos"
  VERBATIM)
add_custom_target(fobba_test_media DEPENDS ${FOBBA_TEST_MEDIA_FILES})
add_dependencies(fobba_test_media fobba_make_media)
set(FOBBA_TEST_MEDIA_RC ${CMAKE_SOURCE_DIR}/tests/win32/test_media.rc)
set_source_files_properties(${FOBBA_TEST_MEDIA_RC} PROPERTIES
  OBJECT_DEPENDS "${FOBBA_TEST_MEDIA_FILES}" INCLUDE_DIRECTORIES ${FOBBA_TEST_MEDIA})
target_sources(win32_tests PRIVATE ${FOBBA_TEST_MEDIA_RC})
# Tests that watch COM turn the input method off on a thread of their own.
target_link_libraries(win32_tests PRIVATE imm32)
add_dependencies(win32_tests fobba_test_media)
