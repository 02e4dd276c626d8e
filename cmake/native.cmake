# Native trees (host compiler):
#   build/native  g++, unit tests with address and undefined-behaviour sanitizers;
#   build/fuzz    clang, libFuzzer targets (FOBBA_FUZZ=ON), each run briefly as a test;
#   build/bench   g++ optimised, Google Benchmark programs (FOBBA_SANITIZE=OFF).
option(FOBBA_SANITIZE "Build with address and undefined-behaviour sanitizers" ON)
option(FOBBA_FUZZ "Build the libFuzzer targets (clang) instead of the unit tests" OFF)
set(FOBBA_FUZZ_SECONDS 10 CACHE STRING "Seconds each fuzz target runs in the test suite")

add_compile_options(-Wall -Wextra)

if(FOBBA_FUZZ)
  # The libraries themselves are instrumented for coverage, so the fuzzer sees inside them.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  fobba_add_portable_library()
  # Options of a target of its own: the quiz program reader meets crafted
  # programs of hundreds of kilobytes (thousands of directory entries), each to
  # be refused at once and without a large allocation.
  set(FOBBA_FUZZ_OPTIONS_quiz_program_reader_fuzz -max_len=300000 -timeout=2 -malloc_limit_mb=100)
  file(GLOB FOBBA_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
  foreach(source ${FOBBA_FUZZ_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE quizpack_core quizedit_model)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    # A target with seeds (tests/fuzz/seeds/NAME/) starts from them; what it
    # finds goes to a corpus folder of the build tree, never to the sources.
    set(corpus)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/${name})
      set(corpus ${CMAKE_BINARY_DIR}/corpus/${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/${name})
      file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/corpus/${name})
    endif()
    add_test(NAME fuzz.${name}
      COMMAND ${name} -max_total_time=${FOBBA_FUZZ_SECONDS} -rss_limit_mb=2048 -print_final_stats=1
              ${FOBBA_FUZZ_OPTIONS_${name}} ${corpus})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz)
  endforeach()
  return()
endif()

if(FOBBA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
fobba_add_portable_library()

find_package(GTest REQUIRED)
include(GoogleTest)

# Native unit tests: one executable, one CTest test per test case.
file(GLOB FOBBA_UNIT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*_test.cpp)
add_executable(unit_tests ${FOBBA_UNIT_TESTS})
target_link_libraries(unit_tests PRIVATE quizpack_core quizedit_model GTest::gtest_main)
gtest_discover_tests(unit_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS native)

# Benchmarks: one program per bench/*_bench.cpp, only in the unsanitised tree.
if(NOT FOBBA_SANITIZE)
  find_package(benchmark REQUIRED)
  file(GLOB FOBBA_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_bench.cpp)
  foreach(source ${FOBBA_BENCH_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE quizpack_core benchmark::benchmark_main)
  endforeach()
endif()

# The WebAssembly module judges as this code does: the same pairs, native
# verdicts on one side, the module's (FOBBA_WASM_DIR, made first by make) in
# headless Chromium on the other.
add_executable(verdict_pairs ${CMAKE_SOURCE_DIR}/tests/web/verdict_pairs.cpp)
target_link_libraries(verdict_pairs PRIVATE fobba_portable)
add_test(NAME web.same_verdicts
  COMMAND sh -c "\"$0\" 4000 | /usr/bin/python3 \"$1\" \"$2\"" $<TARGET_FILE:verdict_pairs>
          ${CMAKE_SOURCE_DIR}/tests/web/same_verdicts.py ${FOBBA_WASM_DIR}/fobba.wasm)
set_tests_properties(web.same_verdicts PROPERTIES LABELS native)

# Every include runs downward: a source that includes a folder above its own
# in the layers of scripts/check_includes.py fails this test, naming the line.
add_test(NAME includes.run_downward
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/check_includes.py ${CMAKE_SOURCE_DIR})
set_tests_properties(includes.run_downward PROPERTIES LABELS native)
