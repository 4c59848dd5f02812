# The browser build (Emscripten), configured by scripts/web.sh: the game's
# libraries and the page, nothing else (no tests, benchmarks or tools).
#   VELMORA_WEB_PREFIX  SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, FreeType,
#                       libpng and zlib built with Emscripten, and
#                       nlohmann/json's headers
#   VELMORA_HOST_BUILD  a native build of the project: its velmora-embed and
#                       velmora_synth tools and the data it drew
#                       (share/velmora)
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
  ${prefix}/lib/libSDL2_mixer.a ${prefix}/lib/libSDL2.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${prefix}/include/json)
add_library(Threads::Threads INTERFACE IMPORTED)

set(VELMORA_HOST_EMBED ${VELMORA_HOST_BUILD}/velmora-embed)
include(cmake/EmbedFile.cmake)

add_subdirectory(src/runtime)
add_subdirectory(src/platform)
add_subdirectory(src/game)

# The page's own copies of the sounds: the native synthesiser's, with the
# room loops at half the rate (they keep over 99% of their energy there,
# and they are most of the bytes the page downloads).
set(velmora_page_sounds ${CMAKE_BINARY_DIR}/page-sounds)
add_custom_command(
  OUTPUT ${velmora_page_sounds}/sounds.list
  COMMAND ${VELMORA_HOST_BUILD}/tools/synth/velmora_synth --half-rate-loops ${velmora_page_sounds}
  DEPENDS ${VELMORA_HOST_BUILD}/tools/synth/velmora_synth
  COMMENT "Rendering the page's sounds"
  VERBATIM)
add_custom_target(velmora_page_sounds DEPENDS ${velmora_page_sounds}/sounds.list)

# velmora_web_page(<input library>): the page, index.html with index.js,
# index.wasm and index.data (the game's data, preloaded as /data with the
# page's loading bar, its sounds in /data/sounds), and its icon, in
# VELMORA_WEB_OUT.
function(velmora_web_page input)
  add_executable(velmora_web web_main.cpp)
  target_link_libraries(velmora_web PRIVATE ${input} velmora_game velmora_platform velmora_runtime)
  add_dependencies(velmora_web velmora_page_sounds)
  set(shell ${PROJECT_SOURCE_DIR}/web/shell.html)
  # SDL's audio calls these JavaScript library functions, which Emscripten's
  # own SDL port would ask for. Named in a file: a `$` on the command line
  # does not survive CMake's and the shell's quoting.
  set(sdl_audio_funcs ${CMAKE_CURRENT_BINARY_DIR}/sdl_audio_funcs.txt)
  file(WRITE ${sdl_audio_funcs} "$autoResumeAudioContext\n$dynCall\n")
  set(data ${VELMORA_HOST_BUILD}/share/velmora)
  set_target_properties(velmora_web PROPERTIES
    OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${VELMORA_WEB_OUT}
    LINK_DEPENDS "${shell};${data}/backgrounds/winter_dusk.png;${data}/backgrounds/winter_night.png;${data}/backgrounds/frozen_lake.png;${velmora_page_sounds}/sounds.list")
  target_link_options(velmora_web PRIVATE
    "SHELL:--shell-file ${shell}"
    "SHELL:--preload-file ${data}@/data"
    # The desktop's sounds stay out; the page's own copies take their place.
    "SHELL:--exclude-file ${data}/sounds"
    "SHELL:--preload-file ${velmora_page_sounds}@/data/sounds"
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sMAX_WEBGL_VERSION=2
    # 3.1.6 hands its HTML minifier a nested argument list and fails.
    -sMINIFY_HTML=0
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_velmora_scene','_velmora_clip_centre','_velmora_sound','_velmora_sounds_playing','_velmora_online_changed','_velmora_fetch_done']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','allocateUTF8']"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${sdl_audio_funcs}")
  add_custom_command(TARGET velmora_web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/icon.svg ${VELMORA_WEB_OUT}/icon.svg)
endfunction()

add_subdirectory(app)
