# The layering rules, run as a test:
# - a file of the model side (the text library, the random generator, the generator models and
#   the journal's text) includes nothing but headers of the model side and of the platform
#   below it, so no screen, printer, program or shell header can creep in;
# - the printouts' bytes (vel_printout) stand on the model side and the program state only;
# - the program-wide state (program/) stands on the platform, text and dice headers only;
# - only the shell includes shell headers: it starts, dispatches and ends, and nothing stands on
#   it;
# - velgen, which links the model side only, holds no screen code.
#   cmake -DSOURCE_ROOT=<src> -DMODEL_FILES=<a|b|...> -DPRINTOUT_FILES=<a|b|...>
#         [-DVELGEN=<velgen> -DNM=<nm>] -P layers.cmake

cmake_minimum_required(VERSION 3.20)

string(REPLACE "|" ";" model_files "${MODEL_FILES}")
string(REPLACE "|" ";" printout_files "${PRINTOUT_FILES}")
set(model_headers "")
foreach(file ${model_files})
  file(RELATIVE_PATH relative ${SOURCE_ROOT} ${file})
  list(APPEND model_headers ${relative})
endforeach()
set(printout_headers ${model_headers})
foreach(file ${printout_files})
  file(RELATIVE_PATH relative ${SOURCE_ROOT} ${file})
  list(APPEND printout_headers ${relative})
endforeach()
# The platform's own headers, without its two front ends.
set(platform_header "^platform/[a-z0-9_]+\\.h$")

# Every header `file` includes, in `out`.
function(quoted_includes file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(headers "")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    list(APPEND headers ${header})
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

set(failures "")
foreach(file ${model_files})
  file(RELATIVE_PATH relative ${SOURCE_ROOT} ${file})
  quoted_includes(${file} headers)
  foreach(header ${headers})
    if(NOT header IN_LIST model_headers AND NOT header MATCHES "${platform_header}"
       AND NOT header MATCHES "^alignments/")
      string(APPEND failures "  ${relative} includes \"${header}\", which is not on the model side\n")
    endif()
  endforeach()
endforeach()
foreach(file ${printout_files})
  file(RELATIVE_PATH relative ${SOURCE_ROOT} ${file})
  quoted_includes(${file} headers)
  foreach(header ${headers})
    if(NOT header IN_LIST printout_headers AND NOT header MATCHES "${platform_header}"
       AND NOT header MATCHES "^(program|printout)/")
      string(APPEND failures "  ${relative} includes \"${header}\": the printouts' bytes need no screen\n")
    endif()
  endforeach()
endforeach()


file(GLOB_RECURSE all_files ${SOURCE_ROOT}/*.cpp ${SOURCE_ROOT}/*.h)
foreach(file ${all_files})
  file(RELATIVE_PATH relative ${SOURCE_ROOT} ${file})
  quoted_includes(${file} headers)
  foreach(header ${headers})
    if(header MATCHES "^shell/" AND NOT relative MATCHES "^shell/")
      string(APPEND failures "  ${relative} includes \"${header}\": only the shell stands on the shell\n")
    endif()
    if(relative MATCHES "^program/" AND NOT header MATCHES "^(program|platform|text|dice|printout)/")
      string(APPEND failures "  ${relative} includes \"${header}\": the program state stands below the features\n")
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
