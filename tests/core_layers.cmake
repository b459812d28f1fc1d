# Fails when a file of src/ includes a header of a folder that is not below its
# own, which also rules out any loop between folders. From the bottom:
#   0  platform (the port interfaces), resources (menus, dialog templates)
#   1  base (numbers, dates, texts, files, errors)
#   2  config (funds.cfg), platform/posix (the machine's own services)
#   3  storage (the data home, portfolios, the data files, the journal)
#   4  view (what the window shows: the context, screen texts, list screens,
#      the command table)
#   5  accounts, 6 reports, 7 telephone, 8 companions, 9 utilities (the
#      commands and screens; each may use the ones before it)
#   10 shell (start-up, opening, the dispatcher, the command registry)
#   11 platform/qt and platform/scripted (the two sets of ports, apart)
#   12 the programs: funds, greeter, manual, quotes, iconbuilder, plots
# A folder of src/ with no layer here fails the test too: every new folder is
# given its place.
cmake_policy(SET CMP0057 NEW)
set(layers
  platform 0 resources 0 base 1 config 2 platform/posix 2 storage 3 view 4
  accounts 5 reports 6 telephone 7 companions 8 utilities 9 shell 10
  platform/qt 11 platform/scripted 11
  funds 12 greeter 12 manual 12 quotes 12 iconbuilder 12 plots 12 statements 12)
list(LENGTH layers length)
math(EXPR last "${length} - 1")
foreach(index RANGE 0 ${last} 2)
  math(EXPR value_index "${index} + 1")
  list(GET layers ${index} name)
  list(GET layers ${value_index} value)
  set("layer_${name}" ${value})
endforeach()

# "platform/qt/x.h" belongs to platform/qt, "platform/x.h" to platform.
function(folder_of relative out)
  string(REGEX MATCH "^[a-z_]+/" top "${relative}")
  string(REGEX REPLACE "/$" "" top "${top}")
  if(top STREQUAL "platform" AND relative MATCHES "^platform/([a-z_]+)/")
    set(top "platform/${CMAKE_MATCH_1}")
  endif()
  set(${out} "${top}" PARENT_SCOPE)
endfunction()

set(offenders)
set(count 0)
file(GLOB_RECURSE files ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
foreach(file IN LISTS files)
  math(EXPR count "${count} + 1")
  file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
  folder_of("${relative}" folder)
  if(NOT DEFINED "layer_${folder}")
    list(APPEND offenders "${relative}: the folder ${folder} has no layer")
    continue()
  endif()
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    folder_of("${included}" included_folder)
    if(included_folder STREQUAL folder)
      continue()
    endif()
    if(NOT DEFINED "layer_${included_folder}")
      list(APPEND offenders "${relative} includes ${included}, of a folder with no layer")
    elseif(NOT "${layer_${included_folder}}" LESS "${layer_${folder}}")
      list(APPEND offenders "${relative} includes ${included}, which is not below it")
    endif()
  endforeach()
endforeach()
if(offenders)
  string(REPLACE ";" "\n" report "${offenders}")
  message(FATAL_ERROR "Includes that do not go down a layer:\n${report}")
endif()
message(STATUS "${count} files of src/ checked, every include goes down a layer")
