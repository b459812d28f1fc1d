# Runs one scenario script with a home that does not exist yet (so the program
# seeds it) and compares its output. The environment variables the program reads
# are cleared so that the machine's own do not leak in; a script sets them with
# env. A first line "# status N" names the exit status the run must end with,
# "# args ..." the program's own arguments.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(want_status 0)
if(first MATCHES "^# status ([0-9]+)")
  set(want_status ${CMAKE_MATCH_1})
endif()
set(arguments)
if(first MATCHES "^# args (.*)$")
  separate_arguments(arguments UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=TEMP --unset=TMP --unset=TALLOWMERE_HOME --unset=TALLOWMERE_PRN
          ${FUNDS} --script ${SCRIPT} --home ${WORK}/home ${arguments}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
file(WRITE ${WORK}/actual.txt "${output}")
if(NOT status EQUAL want_status)
  message(FATAL_ERROR "exit status ${status}, expected ${want_status}\n${errors}\n${output}")
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  execute_process(COMMAND diff -u ${EXPECTED} ${WORK}/actual.txt OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${difference}\n${errors}")
endif()
