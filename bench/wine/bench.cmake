# The Win32 benchmark of the question panel (bench/wine/panel_bench.cpp) and the
# two 96-question quizzes it plays, made only for the target `bench`, which
# scripts/run-benchmarks.sh builds: `all` and the tests do not wait for them.
add_executable(panel_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/wine/panel_bench.cpp
               ${CMAKE_SOURCE_DIR}/tests/win32/player_session.cpp)
target_include_directories(panel_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/win32)
target_link_libraries(panel_bench PRIVATE fobba_win32 fobba_test_support)
fobba_resources(panel_bench)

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
foreach(name pictures-96 fill-96)
  set(program ${FOBBA_BENCH_QUIZZES}/${name}.exe)
  add_custom_command(OUTPUT ${program}
    COMMAND quizpack build ${FOBBA_BENCH_QUIZZES}/${name}/${name}.quiz -o ${program} --player $<TARGET_FILE:fobba>
    DEPENDS quizpack fobba ${FOBBA_BENCH_QUIZZES}/media.stamp
    COMMENT "Building the benchmark quiz ${name}.exe"
    VERBATIM)
  list(APPEND FOBBA_BENCH_QUIZ_PROGRAMS ${program})
endforeach()
add_custom_target(bench DEPENDS ${FOBBA_BENCH_QUIZ_PROGRAMS})
add_dependencies(bench panel_bench)
