# Writes share/applications/tallowmere-funds.desktop for the funds installed
# under the prefix. Runs at install time: CMAKE_INSTALL_PREFIX is the prefix
# given to "cmake --install", DESTDIR (for packages) is put in front of the
# file's place but not into the entry. The Exec value is escaped the way
# iconbuilder escapes it: quoted unless plain, then "%" and "\" doubled.
set(funds "${CMAKE_INSTALL_PREFIX}/bin/funds")
set(exec "${funds}")
if(NOT funds MATCHES "^[A-Za-z0-9_./+,:=@-]+$")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")

set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/tallowmere-funds.desktop")
message(STATUS "Installing: ${entry}")
file(WRITE "${entry}" "[Desktop Entry]
Type=Application
Version=1.4
Name=Tallowmere
GenericName=Investment records
Comment=Keeps the records of your investment portfolios
Exec=${exec}
Icon=tallowmere-funds
Terminal=false
Categories=Office;Finance;
")
