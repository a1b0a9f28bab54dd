# The layers of src/, run as a test: every folder is one layer, and the table below says which
# folders each one may include (besides itself), from the top of the house down, in the order of
# README's Development section. A folder only ever names folders further down the table, so no
# include runs back up; a folder of src/ without a row fails too, so a new folder takes its place
# in the table first. velgen, which links the model side, the printouts and the journal's text,
# holds no screen, shell, feature or printer-delivery code and no journal file code.
#   cmake -DSOURCE_ROOT=<src> [-DVELGEN=<velgen> -DNM=<nm>] -P layers.cmake

cmake_minimum_required(VERSION 3.20)

set(layers
    "shell: features printer colors screen program printout dragons npc dice platform/terminal platform/sound platform text"
    "velgen: journal paper printout tables names dragons npc magic_items alignments dice platform text"
    "features: printer journal colors screen program help tables names dragons npc magic_items alignments dice platform text"
    "journal: screen program dragons npc platform"
    "printer: screen program paper printout platform text"
    "screen: program platform text"
    "colors: program"
    "program: printout dice platform text"
    "paper: printout platform"
    "printout: dragons npc text"
    "help: text"
    "tables: names dragons npc magic_items alignments dice platform text"
    "dragons: alignments dice text"
    "npc: names dice text"
    "magic_items: dice text"
    "names: dice text"
    "alignments:"
    "dice:"
    "platform/terminal: platform"
    "platform/sound: platform"
    "platform/headless: platform"
    "platform: text"
    "text:")
# The header generated from the project version, for the two programs' --version.
set(version_header "vel_version.h")
set(version_readers shell velgen)

# The table as lists: `folders` top to bottom, `may_<folder>` what each may include.
set(folders "")
set(failures "")
foreach(row ${layers})
  string(REGEX REPLACE ":.*" "" folder "${row}")
  string(REGEX REPLACE "^[^:]*:[ ]*" "" allowed "${row}")
  separate_arguments(allowed UNIX_COMMAND "${allowed}")
  foreach(below ${allowed})
    if(below IN_LIST folders)
      string(APPEND failures "  the table lets ${folder} include ${below}, which stands above it\n")
    endif()
  endforeach()
  string(REPLACE "/" "_" key "${folder}")
  set(may_${key} ${allowed})
  list(APPEND folders ${folder})
endforeach()

# The layer a path of src/ belongs to: the longest folder of the table it lies in, or nothing.
function(layer_of path out)
  set(found "")
  foreach(folder ${folders})
    string(LENGTH "${folder}" length)
    string(LENGTH "${found}" found_length)
    if(path MATCHES "^${folder}/" AND length GREATER found_length)
      set(found ${folder})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE all_files RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/*.cpp ${SOURCE_ROOT}/*.h)
set(checked 0)
foreach(relative ${all_files})
  layer_of(${relative} layer)
  if(NOT layer)
    string(APPEND failures "  ${relative} lies in a folder the layer table does not name\n")
    continue()
  endif()
  string(REPLACE "/" "_" key "${layer}")
  file(STRINGS ${SOURCE_ROOT}/${relative} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    if(header STREQUAL version_header)
      if(NOT layer IN_LIST version_readers)
        string(APPEND failures "  ${relative} includes \"${header}\": only ${version_readers} report the version\n")
      endif()
      continue()
    endif()
    layer_of(${header} included)
    if(NOT included)
      string(APPEND failures "  ${relative} includes \"${header}\", which no layer holds\n")
    elseif(NOT included STREQUAL layer AND NOT included IN_LIST may_${key})
      string(REPLACE ";" " " may "${may_${key}}")
      string(APPEND failures "  ${relative} includes \"${header}\": ${layer} may include ${may}\n")
    endif()
  endforeach()
  math(EXPR checked "${checked} + 1")
endforeach()

if(VELGEN AND NM AND EXISTS "${VELGEN}")
  execute_process(COMMAND ${NM} -C ${VELGEN} OUTPUT_VARIABLE symbols RESULT_VARIABLE nm_result)
  if(NOT nm_result EQUAL 0)
    string(APPEND failures "  ${NM} could not read ${VELGEN}\n")
  endif()
  string(REGEX MATCHALL "vel::(screen|shell|features|printer)::[A-Za-z_]+|vel::journal::Keep"
         refused "${symbols}")
  if(refused)
    list(REMOVE_DUPLICATES refused)
    string(REPLACE ";" ", " refused "${refused}")
    string(APPEND failures "  velgen holds code of the program's run: ${refused}\n")
  endif()
endif()

if(failures)
  message(FATAL_ERROR "The layers are crossed:\n${failures}")
endif()
list(LENGTH folders count)
message(STATUS "${checked} files of ${count} layers include only what their layer may")
