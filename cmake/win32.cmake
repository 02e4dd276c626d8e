# Cross trees (mingw-w64, i686 and x86_64): the player, the authoring tool and
# the Win32 tests, all linked statically so that each .exe needs only Windows.
enable_language(RC)
add_compile_options(-Wall -Wextra)
add_link_options(-static -static-libgcc -static-libstdc++)
# Windows 7 (6.1) is the oldest Windows the programs run on (the thread library
# needs GetTickCount64): both the OS and the subsystem version say so, and the
# window frames that Windows draws follow the subsystem version.
add_link_options(-Wl,--major-os-version,6,--minor-os-version,1,--major-subsystem-version,6,--minor-subsystem-version,1)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX FOBBA_WEBSITE="${FOBBA_WEBSITE}")
fobba_add_portable_library()

# The icons and the cursor are drawn by a small host program.
find_program(FOBBA_HOST_CXX NAMES g++ c++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(FOBBA_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(FOBBA_ICONS ${FOBBA_ICON_DIR}/fobba.ico ${FOBBA_ICON_DIR}/play.ico ${FOBBA_ICON_DIR}/stop.ico
                ${FOBBA_ICON_DIR}/hand.cur)
add_custom_command(
  OUTPUT ${FOBBA_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FOBBA_ICON_DIR}
  COMMAND ${FOBBA_HOST_CXX} -std=c++17 -O1 -o ${FOBBA_ICON_DIR}/draw_icons ${CMAKE_SOURCE_DIR}/scripts/draw_icons.cpp
  COMMAND ${FOBBA_ICON_DIR}/draw_icons ${FOBBA_ICON_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/draw_icons.cpp
  COMMENT "Drawing the icons and the cursor")
add_custom_target(fobba_icons DEPENDS ${FOBBA_ICONS})

# The media that ImageMagick, sox and lame cannot make (videos, noise), for the
# tests, the fixtures and the examples, are written by one small host program.
set(FOBBA_MAKE_MEDIA ${CMAKE_BINARY_DIR}/host/make_media)
add_custom_command(
  OUTPUT ${FOBBA_MAKE_MEDIA}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${FOBBA_HOST_CXX} -std=c++17 -O1 -o ${FOBBA_MAKE_MEDIA} ${CMAKE_SOURCE_DIR}/scripts/make_media.cpp
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make_media.cpp
  COMMENT "Building the media maker")
# Built once, before the targets whose commands run it.
add_custom_target(fobba_make_media DEPENDS ${FOBBA_MAKE_MEDIA})
set(FOBBA_RC ${CMAKE_SOURCE_DIR}/src/resources/fobba.rc)
set_source_files_properties(${FOBBA_RC} PROPERTIES OBJECT_DEPENDS
  "${FOBBA_ICONS};${CMAKE_SOURCE_DIR}/src/resources/fobba.manifest;${CMAKE_SOURCE_DIR}/src/resources/version.h")

# Everything of the player except WinMain, so the Win32 tests can drive it.
add_library(fobba_win32 STATIC ${FOBBA_WIN32_SOURCES})
target_link_libraries(fobba_win32 PUBLIC fobba_portable user32 gdi32 shell32 ole32 oleaut32 uuid)
# The player is one file that pupils copy and mail, so its size counts. Where
# the answers go is settled once, at start, before any window: those two files
# gain nothing from -O2's speed and take fewer bytes built for size (-Os).
set_source_files_properties(src/answers/answers_place.cpp src/judging/results_names.cpp
  PROPERTIES COMPILE_OPTIONS -Os)

# fobba_resources(<target>) puts the player's resources into an executable.
function(fobba_resources target)
  target_sources(${target} PRIVATE ${FOBBA_RC})
  target_include_directories(${target} PRIVATE ${FOBBA_ICON_DIR})
  add_dependencies(${target} fobba_icons)
endfunction()

add_executable(fobba WIN32 src/app/main.cpp)
target_link_libraries(fobba PRIVATE fobba_win32)
# Shipped stripped; the test programs, which link the same code, keep symbols.
target_link_options(fobba PRIVATE -s)
fobba_resources(fobba)

# The player without a quiz for browsers, fobba-web.html, as the wasm tree makes it
# (make builds that tree first); quizpack build --html takes it from beside itself.
set(FOBBA_WASM_PAGE ${FOBBA_WASM_DIR}/fobba-web.html)
set(FOBBA_WEB_PAGE ${CMAKE_BINARY_DIR}/fobba-web.html)
add_custom_command(OUTPUT ${FOBBA_WEB_PAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${FOBBA_WASM_PAGE} ${FOBBA_WEB_PAGE}
  DEPENDS ${FOBBA_WASM_PAGE}
  COMMENT "Copying the web page without a quiz")
add_custom_target(fobba_web_page ALL DEPENDS ${FOBBA_WEB_PAGE})

# The authoring tool, and the fixture and example quizzes made with it.
add_subdirectory(tools/quizpack)
quizpack_add_quizzes(fobba)
add_dependencies(quizzes fobba_make_media)

# The quiz editor, on quizpack's code.
add_subdirectory(tools/quizedit)

# GoogleTest, compiled here from the sources Debian installs.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

include(${CMAKE_SOURCE_DIR}/tests/win32/tests.cmake)
include(${CMAKE_SOURCE_DIR}/tests/win32/editor/tests.cmake)
include(${CMAKE_SOURCE_DIR}/tests/e2e/tests.cmake)
include(${CMAKE_SOURCE_DIR}/bench/wine/bench.cmake)
