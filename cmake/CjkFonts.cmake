# The faces of the languages that DejaVu does not write: Japanese, Simplified
# Chinese and Korean, from Noto Sans CJK (Debian's fonts-noto-cjk), each cut
# by fontTools' subsetter (python3-fonttools) to the characters its catalog
# in data/lang uses. A language without a catalog gets no face; a catalog
# that appears or changes configures the build again, and a face is cut
# again only when its catalog or the cutting changed.
#
# velmora_cut_cjk_fonts(<folder> <result>): cuts the faces into <folder> and
# sets <result> to a list of rows "CODE|REGULAR|BOLD" (the language as its
# catalog's file names it, "zh_CN", and the two cut files).
set(VELMORA_CJK_DIR /usr/share/fonts/opentype/noto CACHE PATH "Where Noto Sans CJK's collections are")

function(velmora_cut_cjk_fonts folder result)
  find_program(VELMORA_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  set(script ${PROJECT_SOURCE_DIR}/cmake/cut_font.py)
  set(latin /usr/share/fonts/truetype/dejavu)
  file(MAKE_DIRECTORY ${folder})
  # The catalogs' folder is globbed, so that a catalog added later is seen.
  file(GLOB catalogs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/lang/*.po)
  set(rows "")
  foreach(entry "ja|JP" "zh_CN|SC" "ko|KR")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 code)
    list(GET entry 1 script_tag)
    set(po ${PROJECT_SOURCE_DIR}/data/lang/${code}.po)
    if(NOT po IN_LIST catalogs)
      continue()
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${po} ${script})
    file(SHA256 ${po} po_hash)
    file(SHA256 ${script} script_hash)
    set(row ${code})
    foreach(weight Regular Bold)
      if(weight STREQUAL "Bold")
        set(face "Noto Sans CJK ${script_tag} Bold")
        set(like ${latin}/DejaVuSans-Bold.ttf)
      else()
        set(face "Noto Sans CJK ${script_tag}")
        set(like ${latin}/DejaVuSans.ttf)
      endif()
      set(collection ${VELMORA_CJK_DIR}/NotoSansCJK-${weight}.ttc)
      set(out ${folder}/NotoSansCJK${script_tag}-${weight}.otf)
      set(stamp "${po_hash} ${script_hash} ${collection}")
      set(old_stamp "")
      if(EXISTS ${out}.stamp AND EXISTS ${out})
        file(READ ${out}.stamp old_stamp)
      endif()
      if(NOT old_stamp STREQUAL stamp)
        if(NOT EXISTS ${collection})
          message(FATAL_ERROR "No ${collection} for the ${code} catalog's face (fonts-noto-cjk; scripts/install-deps.sh installs it).")
        endif()
        execute_process(COMMAND ${VELMORA_PYTHON} ${script} ${collection} ${face} ${po} ${like} ${out}
                        RESULT_VARIABLE cut)
        if(NOT cut EQUAL 0)
          message(FATAL_ERROR "Cannot cut the face ${face} for ${code} (python3-fonttools; scripts/install-deps.sh installs it).")
        endif()
        file(WRITE ${out}.stamp "${stamp}")
      endif()
      list(APPEND row ${out})
    endforeach()
    string(REPLACE ";" "|" row "${row}")
    list(APPEND rows "${row}")
  endforeach()
  set(${result} "${rows}" PARENT_SCOPE)
endfunction()
