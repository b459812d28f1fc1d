# Runs one scenario script with a home that does not exist yet (so the program
# seeds it) and compares its output. The environment variables the program reads
# are cleared so that the machine's own do not leak in; a script sets them with
# env. Lines at the top name the exit status the run must end with ("# status
# N"), the program's own arguments ("# args ...") and files the run writes in
# its working folder whose text must follow the output ("# file NAME").
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# Directives stand on lines of their own at the top of the script.
file(STRINGS ${SCRIPT} directives REGEX "^# (status|args|file) ")
set(want_status 0)
set(arguments)
set(shown_files)
foreach(directive IN LISTS directives)
  if(directive MATCHES "^# status ([0-9]+)")
    set(want_status ${CMAKE_MATCH_1})
  elseif(directive MATCHES "^# args (.*)$")
    separate_arguments(arguments UNIX_COMMAND "${CMAKE_MATCH_1}")
  elseif(directive MATCHES "^# file (.*)$")
    list(APPEND shown_files ${CMAKE_MATCH_1})
  endif()
endforeach()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=TEMP --unset=TMP --unset=TALLOWMERE_HOME --unset=TALLOWMERE_PRN
          ${FUNDS} --script ${SCRIPT} --home ${WORK}/home ${arguments}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
# A file the program wrote in the working folder is compared too, after the
# output (file(READ) gives its line ends as LF).
foreach(shown IN LISTS shown_files)
  file(READ ${WORK}/${shown} contents)
  string(APPEND output "== ${shown}\n${contents}")
endforeach()
file(WRITE ${WORK}/actual.txt "${output}")
if(NOT status EQUAL want_status)
  message(FATAL_ERROR "exit status ${status}, expected ${want_status}\n${errors}\n${output}")
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  execute_process(COMMAND diff -u ${EXPECTED} ${WORK}/actual.txt OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${difference}\n${errors}")
endif()
