# Writes share/applications/tallowmere-<program>.desktop for each program the
# install holds a menu entry for, from share/applications/<entry>.desktop.in.
# Runs at install time: CMAKE_INSTALL_PREFIX is the prefix given to "cmake
# --install", DESTDIR (for packages) is put in front of the file's place but
# not into the entry. Set by the install rule before this script:
# TALLOWMERE_ENTRY_TEMPLATES (the folder of the templates) and
# TALLOWMERE_ENTRY_PROGRAMS (the programs, each replacing @PROGRAM@).
#
# A program's path is written the way iconbuilder writes it: quoted unless
# plain, then "%" and "\" doubled.
function(exec_argument path result)
  set(exec "${path}")
  if(NOT path MATCHES "^[A-Za-z0-9_./+,:=@-]+$")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\"" exec "${exec}")
    string(REPLACE "`" "\\`" exec "${exec}")
    string(REPLACE "$" "\\$" exec "${exec}")
    set(exec "\"${exec}\"")
  endif()
  string(REPLACE "%" "%%" exec "${exec}")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  set(${result} "${exec}" PARENT_SCOPE)
endfunction()

foreach(program IN LISTS TALLOWMERE_ENTRY_PROGRAMS)
  file(READ "${TALLOWMERE_ENTRY_TEMPLATES}/tallowmere-${program}.desktop.in" text)
  exec_argument("${CMAKE_INSTALL_PREFIX}/bin/${program}" exec)
  string(TOUPPER "${program}" placeholder)
  string(REPLACE "@${placeholder}@" "${exec}" text "${text}")
  set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/tallowmere-${program}.desktop")
  message(STATUS "Installing: ${entry}")
  file(WRITE "${entry}" "${text}")
endforeach()
