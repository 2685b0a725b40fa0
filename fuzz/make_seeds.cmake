# Gathers one fuzz target's seeds at build time: files of the generated
# content (DATA) matching GLOBS and no larger than MAX bytes, and the
# hand-written seeds of HAND. Run with cmake -P.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
foreach(glob ${GLOBS})
  file(GLOB found ${DATA}/${glob})
  foreach(f ${found})
    file(SIZE ${f} size)
    if(size LESS_EQUAL MAX)
      file(COPY ${f} DESTINATION ${OUT})
    endif()
  endforeach()
endforeach()
if(IS_DIRECTORY ${HAND})
  file(GLOB hand ${HAND}/*)
  file(COPY ${hand} DESTINATION ${OUT})
endif()
