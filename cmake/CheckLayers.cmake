# Checks that no source file of a game folder includes a header of a folder
# it does not build on: run as
#   cmake -DSRC=<src dir> -DLAYERS="<name>:<dep>,<dep>;<name>:..." -P CheckLayers.cmake
# Each entry names a folder and the folders below it that it may include
# (its own folder and folders not listed at all are free). Both spellings of
# an include are read, with "dir/../" taken out.
# Prints every include that reaches upwards and fails when there is one.
cmake_minimum_required(VERSION 3.22)
set(layer_names)
foreach(entry ${LAYERS})
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 name)
  list(LENGTH parts n)
  set(allowed_${name} ${name})
  if(n GREATER 1)
    list(GET parts 1 deps)
    string(REPLACE "," ";" deps "${deps}")
    list(APPEND allowed_${name} ${deps})
  endif()
  list(APPEND layer_names ${name})
endforeach()

set(bad 0)
foreach(name ${layer_names})
  file(GLOB_RECURSE files "${SRC}/${name}/*.h" "${SRC}/${name}/*.cpp" "${SRC}/${name}/*.inc")
  foreach(f ${files})
    file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]*/")
    foreach(line ${includes})
      # Either spelling, with any "dir/../" taken out first.
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" path "${line}")
      cmake_path(NORMAL_PATH path)
      string(REGEX REPLACE "/.*" "" folder "${path}")
      list(FIND layer_names "${folder}" is_layer)
      list(FIND allowed_${name} "${folder}" is_allowed)
      if(is_layer GREATER -1 AND is_allowed EQUAL -1)
        file(RELATIVE_PATH rel "${SRC}" "${f}")
        message("${rel}: includes ${folder}/, a folder that ${name}/ does not build on: ${line}")
        math(EXPR bad "${bad} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(bad GREATER 0)
  message(FATAL_ERROR "${bad} include(s) reach a folder above their own")
endif()
list(LENGTH layer_names count)
message("layers: ${count} folders checked, no include reaches upwards")
