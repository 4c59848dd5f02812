# Finishes the page in OUT once it is linked:
# - index.js may name a file by the path Emscripten wrote it to, the build
#   machine's own folder: that folder is taken out, so names are relative
#   to the page;
# - sw.js, the service worker, is written from WORKER with the page's files
#   and a build name made from their contents, so that a new build replaces
#   the files the browser keeps and the same build keeps them as they are.
#   cmake -DOUT=<folder> -DWORKER=<web/sw.js> -P WebFinish.cmake
file(READ ${OUT}/index.js js)
string(REPLACE "${OUT}/" "" js "${js}")
file(WRITE ${OUT}/index.js "${js}")

set(files index.html index.js index.wasm assets.js assets.data manifest.webmanifest
          icon.svg icon-192.png icon-512.png icon-maskable-512.png)
set(sums "")
set(list "")
foreach(f ${files})
  if(NOT EXISTS ${OUT}/${f})
    message(FATAL_ERROR "The page has no ${f} in ${OUT}.")
  endif()
  file(SHA256 ${OUT}/${f} sum)
  string(APPEND sums "${f} ${sum}\n")
  string(APPEND list "  '${f}',\n")
endforeach()
string(SHA256 build "${sums}")
string(SUBSTRING ${build} 0 16 VELMORA_BUILD)
string(REGEX REPLACE ",\n$" "" VELMORA_FILES "${list}")
configure_file(${WORKER} ${OUT}/sw.js @ONLY)
