# The browser build (Emscripten), configured by scripts/web.sh: the game's
# libraries and the page, nothing else (no tests, benchmarks or tools).
#   VELMORA_WEB_PREFIX  SDL2, SDL2_ttf, SDL2_image, FreeType, libpng and zlib
#                       built with Emscripten, and nlohmann/json's headers
#   VELMORA_HOST_BUILD  a native build of the project: its velmora-embed tool
#                       and the data it drew (share/velmora)
#   VELMORA_WEB_OUT     where the page goes
set(VELMORA_WEB_PREFIX "" CACHE PATH "Libraries built with Emscripten")
set(VELMORA_HOST_BUILD "" CACHE PATH "A native build of the project")
set(VELMORA_WEB_OUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is written")
foreach(need VELMORA_WEB_PREFIX VELMORA_HOST_BUILD)
  if(NOT ${need})
    message(FATAL_ERROR "The browser build needs ${need}; scripts/web.sh sets it.")
  endif()
endforeach()

# Exceptions are caught (the store's JSON reader throws on a bad record).
add_compile_options(-fexceptions)
# Emscripten 3.1.6's libc++ has no floating-point to_chars/from_chars.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/src/platform/libcxx_charconv.h")
add_link_options(-fexceptions)

# The names the project's CMake files link, standing for what the prefix
# holds. No threads: the browser build runs on the page's one thread.
set(prefix ${VELMORA_WEB_PREFIX})
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${prefix}/include/SDL2 ${prefix}/include)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${prefix}/lib/libSDL2_ttf.a ${prefix}/lib/libfreetype.a
  ${prefix}/lib/libSDL2_image.a ${prefix}/lib/libpng16.a ${prefix}/lib/libz.a
  ${prefix}/lib/libSDL2.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${prefix}/include/json)
add_library(Threads::Threads INTERFACE IMPORTED)

set(VELMORA_HOST_EMBED ${VELMORA_HOST_BUILD}/velmora-embed)
include(cmake/EmbedFile.cmake)

add_subdirectory(src/runtime)
add_subdirectory(src/platform)
add_subdirectory(src/game)

# velmora_web_page(<input library>): the page, index.html with index.js,
# index.wasm and index.data (the game's data, preloaded as /data with the
# page's loading bar), and its icon, in VELMORA_WEB_OUT.
function(velmora_web_page input)
  add_executable(velmora_web web_main.cpp)
  target_link_libraries(velmora_web PRIVATE ${input} velmora_game velmora_platform velmora_runtime)
  set(shell ${PROJECT_SOURCE_DIR}/web/shell.html)
  set(data ${VELMORA_HOST_BUILD}/share/velmora)
  set_target_properties(velmora_web PROPERTIES
    OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${VELMORA_WEB_OUT}
    LINK_DEPENDS "${shell};${data}/backgrounds/winter_dusk.png;${data}/backgrounds/winter_night.png;${data}/backgrounds/frozen_lake.png")
  target_link_options(velmora_web PRIVATE
    "SHELL:--shell-file ${shell}"
    "SHELL:--preload-file ${data}@/data"
    # The page plays no sound: the rendered sounds stay out of its data.
    "SHELL:--exclude-file ${data}/sounds"
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sMAX_WEBGL_VERSION=2
    # 3.1.6 hands its HTML minifier a nested argument list and fails.
    -sMINIFY_HTML=0
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_velmora_scene','_velmora_clip_centre','_velmora_online_changed','_velmora_fetch_done']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','allocateUTF8']")
  add_custom_command(TARGET velmora_web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/icon.svg ${VELMORA_WEB_OUT}/icon.svg)
endfunction()

add_subdirectory(app)
