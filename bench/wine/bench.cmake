# The Win32 benchmark of the question panel (bench/wine/panel_bench.cpp) and the
# two 96-question quizzes it plays, made only for the target `bench`, which
# scripts/run-benchmarks.sh builds: `all` and the tests do not wait for them.
add_executable(panel_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/wine/panel_bench.cpp
               ${CMAKE_SOURCE_DIR}/bench/wine/bench_timing.cpp ${CMAKE_SOURCE_DIR}/tests/win32/player_session.cpp)
target_include_directories(panel_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/win32)
target_link_libraries(panel_bench PRIVATE fobba_win32 fobba_test_support)
fobba_resources(panel_bench)

# The start-up of picture quizzes made from phone photos beside a text quiz.
add_executable(startup_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/wine/startup_bench.cpp
               ${CMAKE_SOURCE_DIR}/bench/wine/bench_timing.cpp ${CMAKE_SOURCE_DIR}/tests/win32/player_session.cpp)
target_include_directories(startup_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/win32)
target_link_libraries(startup_bench PRIVATE fobba_win32 fobba_test_support)
fobba_resources(startup_bench)

# bench-quizzes/NAME/NAME.quiz with its pictures, built by quizpack (through the
# cross-compiling emulator) into bench-quizzes/NAME.exe.
set(FOBBA_BENCH_QUIZZES ${CMAKE_BINARY_DIR}/bench-quizzes)
set(FOBBA_BENCH_QUIZ_SCRIPT ${CMAKE_SOURCE_DIR}/bench/wine/make-bench-quizzes.sh)
add_custom_command(OUTPUT ${FOBBA_BENCH_QUIZZES}/media.stamp
  COMMAND bash ${FOBBA_BENCH_QUIZ_SCRIPT} ${FOBBA_BENCH_QUIZZES}
  COMMAND ${CMAKE_COMMAND} -E touch ${FOBBA_BENCH_QUIZZES}/media.stamp
  DEPENDS ${FOBBA_BENCH_QUIZ_SCRIPT}
  COMMENT "Making the sources and pictures of the benchmark quizzes"
  VERBATIM)
set(FOBBA_BENCH_QUIZ_PROGRAMS)
# fobba_bench_quiz(PROGRAM SOURCE-NAME [OPTIONS...]): bench-quizzes/PROGRAM.exe
# built from bench-quizzes/SOURCE-NAME/SOURCE-NAME.quiz.
function(fobba_bench_quiz program name)
  set(output ${FOBBA_BENCH_QUIZZES}/${program}.exe)
  add_custom_command(OUTPUT ${output}
    COMMAND quizpack build ${FOBBA_BENCH_QUIZZES}/${name}/${name}.quiz -o ${output} --player $<TARGET_FILE:fobba>
            ${ARGN}
    DEPENDS quizpack fobba ${FOBBA_BENCH_QUIZZES}/media.stamp
    COMMENT "Building the benchmark quiz ${program}.exe"
    VERBATIM)
  set(FOBBA_BENCH_QUIZ_PROGRAMS ${FOBBA_BENCH_QUIZ_PROGRAMS} ${output} PARENT_SCOPE)
endfunction()
# The 640 x 480 pictures of pictures-96 are stored as they are, so that its
# start-up keeps costing what decoding photos costs.
fobba_bench_quiz(pictures-96 pictures-96 --keep-pictures)
fobba_bench_quiz(fill-96 fill-96)
fobba_bench_quiz(text-12 text-12)
fobba_bench_quiz(text-96 text-96)
fobba_bench_quiz(photos-12-kept photos-12 --keep-pictures)
fobba_bench_quiz(photos-12 photos-12)
add_custom_target(bench DEPENDS ${FOBBA_BENCH_QUIZ_PROGRAMS})
add_dependencies(bench panel_bench startup_bench)

# Essayer in the quiz editor on the twelve phone photos, beside fobba.exe.
add_executable(essayer_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/wine/essayer_bench.cpp
               ${CMAKE_SOURCE_DIR}/bench/wine/bench_timing.cpp)
target_link_libraries(essayer_bench PRIVATE quizedit_win32 fobba_win32 fobba_test_support)
target_link_options(essayer_bench PRIVATE -municode)
fobba_resources(essayer_bench)
quizedit_resources(essayer_bench editor.rc)
add_dependencies(bench essayer_bench)
