# Installs the build into PREFIX (emptied first) and checks what arrived.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}\n${errors}")
endif()

set(missing)
foreach(file IN LISTS FILES)
  if(NOT EXISTS "${PREFIX}/${file}")
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()
foreach(program funds greeter manual iconbuilder)
  execute_process(COMMAND test -x "${PREFIX}/bin/${program}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "bin/${program} is not executable")
  endif()
endforeach()

# Each entry starts its installed program; the prefix holds a blank, so the
# program is quoted.
foreach(program IN LISTS ENTRIES)
  set(entry "${PREFIX}/share/applications/tallowmere-${program}.desktop")
  execute_process(COMMAND desktop-file-validate "${entry}" RESULT_VARIABLE status OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT status EQUAL 0 OR output MATCHES "error")
    message(FATAL_ERROR "desktop-file-validate refuses ${entry}:\n${output}")
  endif()
  file(STRINGS "${entry}" exec REGEX "^Exec=" LIMIT_COUNT 1)
  set(expected "Exec=\"${PREFIX}/bin/${program}\"")
  if(NOT exec STREQUAL expected AND NOT exec STREQUAL "${expected} %f")
    message(FATAL_ERROR "the entry starts ${exec}, not the installed ${program}")
  endif()
endforeach()

# The installed funds seeds a fresh data home from the installed shipped files.
set(home "${PREFIX}/../installed-home")
file(REMOVE_RECURSE "${home}")
file(WRITE "${PREFIX}/../open.script" "date 1996-12-05 10:00:00\nmenu 910\nstate\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=TALLOWMERE_HOME --unset=TEMP --unset=TMP
                        "${PREFIX}/bin/funds" --script "${PREFIX}/../open.script" --home "${home}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output MATCHES "portfolioState=1" OR NOT EXISTS "${home}/funds.cfg")
  message(FATAL_ERROR "the installed funds did not start on a fresh home (${status}):\n${output}\n${errors}")
endif()
