# The WebAssembly tree: the portable library and the web export layer as one
# reactor module with no exceptions, and the page without a quiz that carries it.
add_compile_options(-Wall -Wextra -fno-exceptions -Oz)
add_library(fobba_portable STATIC ${FOBBA_PORTABLE_SOURCES})
target_include_directories(fobba_portable PUBLIC src)

add_executable(fobba_web src/web/web_exports.cpp)
target_link_libraries(fobba_web PRIVATE fobba_portable)
set_target_properties(fobba_web PROPERTIES OUTPUT_NAME fobba SUFFIX .wasm)
target_link_options(fobba_web PRIVATE -mexec-model=reactor -Wl,--strip-all)

# fobba-web.html: the page with the module inside, base64 in a script element,
# and the learning-platform script (platform.js) in one of its own.
find_program(FOBBA_PYTHON NAMES python3 REQUIRED)
set(FOBBA_WEB_PAGE ${CMAKE_BINARY_DIR}/fobba-web.html)
add_custom_command(
  OUTPUT ${FOBBA_WEB_PAGE}
  COMMAND ${FOBBA_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/make_web_page.py
          ${CMAKE_SOURCE_DIR}/src/web/fobba-web.html $<TARGET_FILE:fobba_web> ${CMAKE_SOURCE_DIR}/src/web/platform.js
          ${FOBBA_WEB_PAGE}
  DEPENDS fobba_web ${CMAKE_SOURCE_DIR}/src/web/fobba-web.html ${CMAKE_SOURCE_DIR}/src/web/platform.js
          ${CMAKE_SOURCE_DIR}/scripts/make_web_page.py
  COMMENT "Putting the module into the web page")
add_custom_target(fobba_web_page ALL DEPENDS ${FOBBA_WEB_PAGE})
