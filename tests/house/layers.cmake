# The layering rule, run as a test: a file of the model side (the text library, the random
# generator and the generator models) includes nothing but headers of the model side, so no
# screen, printer, program or shell header can creep in; and velgen, which links the model side
# only, holds no screen code.
#   cmake -DSOURCE_ROOT=<src> -DMODEL_FILES=<a|b|...> [-DVELGEN=<velgen> -DNM=<nm>] -P layers.cmake

cmake_minimum_required(VERSION 3.20)

string(REPLACE "|" ";" model_files "${MODEL_FILES}")
set(model_headers "")
foreach(file ${model_files})
  file(RELATIVE_PATH relative ${SOURCE_ROOT} ${file})
  list(APPEND model_headers ${relative})
endforeach()

set(failures "")
foreach(file ${model_files})
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT header IN_LIST model_headers)
      file(RELATIVE_PATH relative ${SOURCE_ROOT} ${file})
      string(APPEND failures "  ${relative} includes \"${header}\", which is not on the model side\n")
    endif()
  endforeach()
endforeach()

if(VELGEN AND NM AND EXISTS "${VELGEN}")
  execute_process(COMMAND ${NM} -C ${VELGEN} OUTPUT_VARIABLE symbols RESULT_VARIABLE nm_result)
  if(NOT nm_result EQUAL 0)
    string(APPEND failures "  ${NM} could not read ${VELGEN}\n")
  endif()
  string(REGEX MATCHALL "vel::(screen|shell)::[A-Za-z_]+" screen_symbols "${symbols}")
  if(screen_symbols)
    list(REMOVE_DUPLICATES screen_symbols)
    string(REPLACE ";" ", " screen_symbols "${screen_symbols}")
    string(APPEND failures "  velgen holds screen code: ${screen_symbols}\n")
  endif()
endif()

if(failures)
  message(FATAL_ERROR "The layers are crossed:\n${failures}")
endif()
list(LENGTH model_files count)
message(STATUS "${count} model files include only model headers")
