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

# Built for size: the page's code is most of what a first visit downloads
# and compiles before the first frame.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
add_link_options(-Os)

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

# The page's fonts: the game's two DejaVu faces cut to the characters it can
# show (every character of its sources and of its languages' catalogs, and
# the Latin letters and punctuation a news title may bring), by fontTools'
# subsetter. Cut when the project is configured; a changed source or
# catalog configures it again.
find_program(VELMORA_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
file(GLOB_RECURSE velmora_text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
     ${PROJECT_SOURCE_DIR}/data/lang/*.po)
set(VELMORA_FONT_DIR ${CMAKE_BINARY_DIR}/page-fonts)
set(velmora_font_text ${VELMORA_FONT_DIR}/characters.txt)
file(MAKE_DIRECTORY ${VELMORA_FONT_DIR})
file(WRITE ${velmora_font_text} "")
foreach(source ${velmora_text_sources})
  file(READ ${source} text)
  file(APPEND ${velmora_font_text} "${text}")
endforeach()
foreach(face DejaVuSans DejaVuSans-Bold)
  execute_process(
    COMMAND ${VELMORA_PYTHON} -m fontTools.subset /usr/share/fonts/truetype/dejavu/${face}.ttf
            --text-file=${velmora_font_text} --unicodes=U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122
            --output-file=${VELMORA_FONT_DIR}/${face}.ttf
    RESULT_VARIABLE cut)
  if(NOT cut EQUAL 0)
    message(FATAL_ERROR "Cannot cut the font ${face} (python3-fonttools; scripts/web.sh installs it).")
  endif()
endforeach()

# The faces of Japanese, Chinese and Korean are files of the page (beside
# index.html, NotoSansCJK*.otf), not in its code or its data file: the page fetches one when a text in its
# language is first drawn (src/platform/browser_fonts.cpp).
include(cmake/CjkFonts.cmake)
velmora_cut_cjk_fonts(${CMAKE_BINARY_DIR}/page-cjk-fonts VELMORA_CJK_FACES)
set(velmora_page_faces "")
foreach(row ${VELMORA_CJK_FACES})
  string(REPLACE "|" ";" row "${row}")
  list(REMOVE_AT row 0)
  foreach(face ${row})
    get_filename_component(name ${face} NAME)
    add_custom_command(
      OUTPUT ${VELMORA_WEB_OUT}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_WEB_OUT}
      COMMAND ${CMAKE_COMMAND} -E copy ${face} ${VELMORA_WEB_OUT}/${name}
      DEPENDS ${face}
      VERBATIM)
    list(APPEND velmora_page_faces ${VELMORA_WEB_OUT}/${name})
  endforeach()
endforeach()

add_subdirectory(src/runtime)
add_subdirectory(src/platform)
add_subdirectory(src/game)

# The page's own copies of the sounds: the native synthesiser's, with the
# room loops at half the rate (they keep over 99% of their energy there),
# encoded as Ogg Vorbis (an eighth of the WAV's bytes; SDL2_mixer decodes it
# with the stb_vorbis it carries).
set(velmora_page_wav ${CMAKE_BINARY_DIR}/page-sounds-wav)
set(velmora_page_ogg ${CMAKE_BINARY_DIR}/page-sounds)
add_custom_command(
  OUTPUT ${velmora_page_ogg}/sounds.list
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${velmora_page_ogg}
  COMMAND ${VELMORA_HOST_BUILD}/tools/synth/velmora_synth --half-rate-loops ${velmora_page_wav}
  COMMAND ${CMAKE_COMMAND} -DIN=${velmora_page_wav} -DOUT=${velmora_page_ogg} -P ${PROJECT_SOURCE_DIR}/cmake/WebSounds.cmake
  DEPENDS ${VELMORA_HOST_BUILD}/tools/synth/velmora_synth ${PROJECT_SOURCE_DIR}/cmake/WebSounds.cmake
  COMMENT "Rendering and encoding the page's sounds"
  VERBATIM)
# The title's backgrounds as JPEG: the desktop's PNG carry a faint noise
# against banding that no lossless coder can shrink (1.12 MB for the
# three); at quality 88 they take 0.26 MB. SDL2_image reads them through
# stb_image, and the page's image loader takes a .jpg for the .png asked for.
set(velmora_backgrounds winter_dusk winter_night frozen_lake)
set(velmora_page_pictures ${CMAKE_BINARY_DIR}/page-backgrounds)
set(velmora_page_jpegs "")
foreach(name ${velmora_backgrounds})
  set(png ${VELMORA_HOST_BUILD}/share/velmora/backgrounds/${name}.png)
  set(jpg ${velmora_page_pictures}/${name}.jpg)
  add_custom_command(
    OUTPUT ${jpg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${velmora_page_pictures}
    COMMAND ${VELMORA_PYTHON} -c "import sys; from PIL import Image; Image.open(sys.argv[1]).convert('RGB').save(sys.argv[2], quality=88, optimize=True, progressive=True)" ${png} ${jpg}
    DEPENDS ${png}
    VERBATIM)
  list(APPEND velmora_page_jpegs ${jpg})
endforeach()

# The sounds and the backgrounds make assets.data, with its loader
# assets.js, which the page fetches once its first frame is drawn: the
# splash needs none of it, and the title, which does, comes 14 s later.
add_custom_command(
  OUTPUT ${VELMORA_WEB_OUT}/assets.data ${VELMORA_WEB_OUT}/assets.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_WEB_OUT}
  COMMAND ${VELMORA_PYTHON} /usr/share/emscripten/tools/file_packager.py assets.data
          --preload ${velmora_page_ogg}@/data/sounds ${velmora_page_pictures}@/data/backgrounds
          --exclude ${velmora_page_ogg}/sounds.list --js-output=assets.js --no-node
  WORKING_DIRECTORY ${VELMORA_WEB_OUT}
  DEPENDS ${velmora_page_ogg}/sounds.list ${velmora_page_jpegs}
  COMMENT "Packing the page's sounds and pictures"
  VERBATIM)

# The icons of the installed app, drawn from web/icon.svg (the maskable one
# from web/icon-maskable.svg, whose art keeps to the middle 80%).
set(velmora_page_icons "")
foreach(icon "icon;192" "icon;512" "icon-maskable;512")
  list(GET icon 0 art)
  list(GET icon 1 size)
  set(png ${VELMORA_WEB_OUT}/${art}-${size}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_WEB_OUT}
    COMMAND rsvg-convert -w ${size} -h ${size} -o ${png} ${PROJECT_SOURCE_DIR}/web/${art}.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${art}.svg
    VERBATIM)
  list(APPEND velmora_page_icons ${png})
endforeach()

add_custom_target(velmora_page_files DEPENDS ${VELMORA_WEB_OUT}/assets.data ${velmora_page_icons} ${velmora_page_faces})

# velmora_web_page(<input library>): the page in VELMORA_WEB_OUT: index.html
# with index.js and index.wasm, assets.data with assets.js (the game's files
# in /data, fetched after the first frame), the web app's manifest and
# icons, and its service worker sw.js, which keeps all of them for offline
# play under a name made from their contents.
function(velmora_web_page input)
  add_executable(velmora_web web_main.cpp)
  target_link_libraries(velmora_web PRIVATE ${input} velmora_game velmora_platform velmora_runtime)
  add_dependencies(velmora_web velmora_page_files)
  set(shell ${PROJECT_SOURCE_DIR}/web/shell.html)
  # SDL's audio calls these JavaScript library functions, which Emscripten's
  # own SDL port would ask for. Named in a file: a `$` on the command line
  # does not survive CMake's and the shell's quoting.
  set(sdl_audio_funcs ${CMAKE_CURRENT_BINARY_DIR}/sdl_audio_funcs.txt)
  file(WRITE ${sdl_audio_funcs} "$autoResumeAudioContext\n$dynCall\n")
  set_target_properties(velmora_web PROPERTIES
    OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${VELMORA_WEB_OUT}
    LINK_DEPENDS "${shell}")
  target_link_options(velmora_web PRIVATE
    "SHELL:--shell-file ${shell}"
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sMAX_WEBGL_VERSION=2
    # 3.1.6 hands its HTML minifier a nested argument list and fails.
    -sMINIFY_HTML=0
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_velmora_scene','_velmora_clip_centre','_velmora_sound','_velmora_sounds_playing','_velmora_online_changed','_velmora_fetch_done','_velmora_frames_drawn','_velmora_clock','_velmora_resize','_velmora_page_shown','_velmora_assets_arrived','_velmora_face_fetched']"
    # What assets.js, the assets' loader, calls.
    "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','allocateUTF8','FS_createPath','FS_createDataFile','addRunDependency','removeRunDependency']"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${sdl_audio_funcs}")
  # Then: the icon and the manifest beside the page, no build machine's
  # folder left in index.js, and the service worker for this build's files.
  add_custom_command(TARGET velmora_web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/icon.svg ${VELMORA_WEB_OUT}/icon.svg
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest
            ${VELMORA_WEB_OUT}/manifest.webmanifest
    COMMAND ${CMAKE_COMMAND} -DOUT=${VELMORA_WEB_OUT} -DWORKER=${PROJECT_SOURCE_DIR}/web/sw.js
            -P ${PROJECT_SOURCE_DIR}/cmake/WebFinish.cmake
    VERBATIM)
endfunction()

add_subdirectory(app)
