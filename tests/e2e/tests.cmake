# End-to-end tests: a Win32 test program that starts copies of the real player
# as separate processes and drives them through their windows.

# The atl.dll that the planted-library test puts beside a quiz, in a folder of
# its own so that it never lies beside a test program.
add_library(planted_atl SHARED ${CMAKE_SOURCE_DIR}/tests/e2e/planted_atl.cpp)
set_target_properties(planted_atl PROPERTIES OUTPUT_NAME atl PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/planted)

file(GLOB FOBBA_E2E_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*_test.cpp)
add_executable(e2e_tests ${FOBBA_E2E_TESTS} ${CMAKE_SOURCE_DIR}/tests/e2e/player_process.cpp)
target_include_directories(e2e_tests PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(e2e_tests PRIVATE fobba_portable fobba_test_support gtest_main version imagehlp)
add_dependencies(e2e_tests fobba quizpack quizedit quizzes planted_atl window_tool)
file(MAKE_DIRECTORY ${FOBBA_TEST_WORK}/e2e)
set(FOBBA_E2E_ENVIRONMENT "FOBBA_PLAYER=$<TARGET_FILE:fobba>;FOBBA_E2E_WORK=${FOBBA_TEST_WORK}/e2e;FOBBA_FIXTURES=${CMAKE_BINARY_DIR}/quizzes/fixtures;FOBBA_EXAMPLES=${CMAKE_BINARY_DIR}/quizzes/examples;FOBBA_PLANTED_ATL=$<TARGET_FILE:planted_atl>;FOBBA_QUIZPACK=$<TARGET_FILE:quizpack>;FOBBA_QUIZEDIT=$<TARGET_FILE:quizedit>;FOBBA_WINDOW_TOOL=$<TARGET_FILE:window_tool>")
add_test(NAME e2e_tests COMMAND e2e_tests --gtest_filter=-PlantedLibrary.* WORKING_DIRECTORY ${FOBBA_TEST_WORK}/e2e)
set_tests_properties(e2e_tests PROPERTIES ${FOBBA_GTEST_PASS} LABELS e2e ENVIRONMENT "${FOBBA_E2E_ENVIRONMENT}")
# Wine prefers its built-in atl.dll to one beside a program, which would hide a
# quiz that loads a planted one: these run with native libraries first for atl.
add_test(NAME e2e_planted_library COMMAND e2e_tests --gtest_filter=PlantedLibrary.*
         WORKING_DIRECTORY ${FOBBA_TEST_WORK}/e2e)
set_tests_properties(e2e_planted_library PROPERTIES ${FOBBA_GTEST_PASS} LABELS e2e
  ENVIRONMENT "${FOBBA_E2E_ENVIRONMENT};FOBBA_WINEDLLOVERRIDES=atl=n,b")

# Two PCs, two pupils, one class share: two Wine prefixes as two Unix users.
# The 32-bit tree runs it; it needs root to make the second user, and skips without.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  add_test(NAME e2e_class_share
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/class_share.sh $<TARGET_FILE:e2e_tests>
            ${CMAKE_BINARY_DIR}/quizzes/fixtures/text.exe ${CMAKE_SOURCE_DIR})
  set_tests_properties(e2e_class_share PROPERTIES LABELS e2e SKIP_RETURN_CODE 77)
endif()

# A small tool for the screenshot script: waits for a window and closes it.
add_executable(window_tool ${CMAKE_SOURCE_DIR}/tests/e2e/window_tool.cpp)
target_link_libraries(window_tool PRIVATE user32)

# fobba_screenshot(<name> <quiz> <answers> <scroll steps> <"width height">): a
# screenshot of a quiz started from the given saved answers, its window
# enlarged and its questions scrolled down by some lines.
set(FOBBA_QUIZZES ${CMAKE_BINARY_DIR}/quizzes)
set(FOBBA_SCREENS ${CMAKE_SOURCE_DIR}/build/screens)
function(fobba_screenshot name quiz answers scroll size)
  add_test(NAME screenshot.${name}
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/screenshot.sh ${quiz} $<TARGET_FILE:window_tool>
            ${FOBBA_SCREENS}/${CMAKE_SYSTEM_PROCESSOR}-${name}.png ${FOBBA_TEST_WORK}/screens/${name})
  set_tests_properties(screenshot.${name} PROPERTIES LABELS screenshot
    ENVIRONMENT "FOBBA_SHOT_ANSWERS=${answers};FOBBA_SHOT_SCROLL=${scroll};FOBBA_SHOT_SIZE=${size};${ARGN}")
endfunction()

fobba_screenshot(bare $<TARGET_FILE:fobba> "" "" "")
fobba_screenshot(text ${FOBBA_QUIZZES}/fixtures/text.exe "PARIS\\r\\nathene\\r\\nMORE\\r\\nVarsovi\\r\\nzzz\\r\\n" "" "790 590"
                 "FOBBA_SHOT_ACTION=tab 4004 1")
fobba_screenshot(pictures ${FOBBA_QUIZZES}/fixtures/pictures.exe "rectangle\\r\\nBANDE\\r\\n\\r\\ndisk\\r\\n" "" "790 590")
fobba_screenshot(pictures-scrolled ${FOBBA_QUIZZES}/fixtures/pictures.exe "rectangle\\r\\nBANDE\\r\\n\\r\\ndisk\\r\\n" 1 "790 590")
fobba_screenshot(sound ${FOBBA_QUIZZES}/fixtures/sound.exe "" "" "790 590")
fobba_screenshot(ampersand ${FOBBA_QUIZZES}/fixtures/ampersand.exe "" "" "")
fobba_screenshot(save-failed ${FOBBA_QUIZZES}/fixtures/text.exe "" "" "" FOBBA_SHOT_UNSAVABLE=1)
fobba_screenshot(not-saved ${FOBBA_QUIZZES}/fixtures/text.exe "" "" "" FOBBA_SHOT_NOT_SAVED=1
                 "FOBBA_SHOT_ACTION=type 4001 Paris,tab 4001 1")
fobba_screenshot(video-playing ${FOBBA_QUIZZES}/fixtures/video.exe "" "" "790 590" "FOBBA_SHOT_ACTION=press 6002")
fobba_screenshot(pictures-tab-third-column ${FOBBA_QUIZZES}/fixtures/pictures.exe "rectangle\\r\\nBANDE\\r\\n" "" ""
                 "FOBBA_SHOT_ACTION=tab 4002 1")
fobba_screenshot(two-answers ${FOBBA_QUIZZES}/fixtures/pictures-two-answers.exe "" 1 "790 590")
fobba_screenshot(photos ${FOBBA_QUIZZES}/fixtures/photos.exe "" "" "790 590")
# What a pupil sees first of each sample, at the size the player opens at; and
# the picture sample at the smallest size, Tab to the third column, maximized.
foreach(sample capitales drapeaux dictee balles formes)
  fobba_screenshot(first-${sample} ${FOBBA_QUIZZES}/examples/${sample}.exe "" "" "")
endforeach()
fobba_screenshot(drapeaux-tab-maximized ${FOBBA_QUIZZES}/examples/drapeaux.exe "" "" "544 375"
                 "FOBBA_SHOT_ACTION=tab 4001 2,show 3")

# The quiz editor with a sample quiz open: the picture quiz, and the one with
# two answers and column captions.
foreach(sample drapeaux formes)
  add_test(NAME screenshot.editor-${sample}
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/editor-screenshot.sh $<TARGET_FILE:quizedit>
            ${FOBBA_QUIZZES}/examples/${sample}/${sample}.quiz ${FOBBA_SCREENS}/${CMAKE_SYSTEM_PROCESSOR}-editor-${sample}.png)
  set_tests_properties(screenshot.editor-${sample} PROPERTIES LABELS screenshot)
endforeach()
# The school laptop: 1366 x 768 at 125 % leaves a work area of 1093 x 614; and a
# 1024 x 600 screen at 100 %, 1024 x 560 without its taskbar.
foreach(shot "laptop;1093x614;120" "small;1024x560;96")
  list(GET shot 0 name)
  list(GET shot 1 size)
  list(GET shot 2 dpi)
  add_test(NAME screenshot.editor-${name}
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/editor-screenshot.sh $<TARGET_FILE:quizedit>
            ${FOBBA_QUIZZES}/examples/drapeaux/drapeaux.quiz
            ${FOBBA_SCREENS}/${CMAKE_SYSTEM_PROCESSOR}-editor-${name}.png ${size} ${dpi})
  set_tests_properties(screenshot.editor-${name} PROPERTIES LABELS screenshot RUN_SERIAL TRUE)
endforeach()

add_test(NAME quizpack_round_trip
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/quizpack_round_trip.sh $<TARGET_FILE:quizpack> $<TARGET_FILE:fobba>
          ${FOBBA_QUIZZES} ${CMAKE_SOURCE_DIR} ${FOBBA_TEST_WORK}/quizpack)
set_tests_properties(quizpack_round_trip PROPERTIES LABELS e2e)

add_test(NAME objdump_programs
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/objdump_programs.sh ${CMAKE_OBJDUMP} $<TARGET_FILE:fobba>
          $<TARGET_FILE:quizpack> ${FOBBA_QUIZZES}/examples ${FOBBA_QUIZZES}/fixtures)
set_tests_properties(objdump_programs PROPERTIES LABELS e2e)

# The web pages of the fixture quizzes in headless Chromium (file://, network
# off), their downloaded answers graded by this tree's quizpack. One browser
# for all of it; the i686 tree only, as the pages are the same in both.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  add_test(NAME web_pages
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/web/page_test.py ${CMAKE_BINARY_DIR}/quizzes
            ${FOBBA_SCREENS} $<TARGET_FILE:quizpack> ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh)
  set_tests_properties(web_pages PROPERTIES LABELS web TIMEOUT 180)
endif()
