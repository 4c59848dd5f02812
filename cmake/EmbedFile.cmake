# embed_file(<target> <input> <symbol>): compiles the bytes of <input> into
# <target> as `extern const unsigned char <symbol>[]` and
# `extern const std::size_t <symbol>_size`, so the program carries the file
# with it and never looks for it at run time.
# A cross build (the browser's) runs the tool of a native build instead,
# named by VELMORA_HOST_EMBED.
if(VELMORA_HOST_EMBED)
  set(velmora_embed_tool ${VELMORA_HOST_EMBED})
else()
  if(NOT TARGET velmora-embed)
    add_executable(velmora-embed ${PROJECT_SOURCE_DIR}/tools/embed/embed.cpp)
  endif()
  set(velmora_embed_tool velmora-embed)
endif()

function(embed_file target input symbol)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embed_${symbol}.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${velmora_embed_tool} "${input}" "${out}" ${symbol}
    DEPENDS "${input}" ${velmora_embed_tool}
    COMMENT "Embedding ${input}")
  target_sources(${target} PRIVATE "${out}")
endfunction()
