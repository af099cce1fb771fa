# cmake -DNM=... -DMODULE=libzb_window.so -DOUT=zb_window.exports -P WindowExports.cmake
# Writes a linker dynamic list of every symbol the window module names, defined or not: the
# executable exports those alone. The file is rewritten only when the list changes, so a window
# change that names nothing new does not relink zb.
execute_process(COMMAND ${NM} -D --format=posix ${MODULE} OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${MODULE}")
endif()
string(REPLACE "\n" ";" rows "${table}")
set(list "{\n")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^[^ ]+" name "${row}")
  if(name)
    string(APPEND list "  \"${name}\";\n")
  endif()
endforeach()
string(APPEND list "};\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL list)
  file(WRITE ${OUT} "${list}")
endif()
