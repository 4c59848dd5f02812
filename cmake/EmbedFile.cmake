# embed_file(<target> <input> <symbol>): compiles the bytes of <input> into
# <target> as `extern const unsigned char <symbol>[]` and
# `extern const std::size_t <symbol>_size`, so the program carries the file
# with it and never looks for it at run time.
if(NOT TARGET velmora-embed)
  add_executable(velmora-embed ${PROJECT_SOURCE_DIR}/tools/embed/embed.cpp)
endif()

function(embed_file target input symbol)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embed_${symbol}.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND velmora-embed "${input}" "${out}" ${symbol}
    DEPENDS "${input}" velmora-embed
    COMMENT "Embedding ${input}")
  target_sources(${target} PRIVATE "${out}")
endfunction()
