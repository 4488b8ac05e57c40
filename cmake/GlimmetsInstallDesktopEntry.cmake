# Runs at install time (from cmake_install.cmake): writes the desktop entry with Exec naming the installed
# program's absolute path, then refreshes the desktop's handler cache for that folder.
# In: GLIMMETS_ENTRY_TEMPLATE, GLIMMETS_ENTRY_BINDIR, GLIMMETS_ENTRY_DATADIR (relative to the prefix, or absolute).

foreach(kind BINDIR DATADIR)
  if(IS_ABSOLUTE "${GLIMMETS_ENTRY_${kind}}")
    set(entry_${kind} "${GLIMMETS_ENTRY_${kind}}")
  else()
    set(entry_${kind} "${CMAKE_INSTALL_PREFIX}/${GLIMMETS_ENTRY_${kind}}")
  endif()
endforeach()
set(program "${entry_BINDIR}/DesktopGlimmets")

if(program MATCHES "[\r\n]")
  message(FATAL_ERROR "The install prefix holds a line break; a desktop entry cannot start ${program}")
endif()
# The Exec key: a plain path as it is; anything else double-quoted with ", `, $ and \ escaped, then
# backslashes doubled and % doubled, as the desktop entry format asks of its string values.
if(program MATCHES "^[A-Za-z0-9_./+,:@=-]+$")
  set(exec "${program}")
else()
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${program}")
  set(exec "\"${quoted}\"")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
endif()

file(READ "${GLIMMETS_ENTRY_TEMPLATE}" entry)
string(REPLACE "\nExec=DesktopGlimmets" "\nExec=${exec}" entry "${entry}")
get_filename_component(entry_name "${GLIMMETS_ENTRY_TEMPLATE}" NAME)
set(applications "${entry_DATADIR}/applications")
set(destination "$ENV{DESTDIR}${applications}/${entry_name}")
message(STATUS "Installing: ${destination}")
file(WRITE "${destination}" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${destination}")

# Links reach the app through the handler cache; a package build (DESTDIR) leaves that to the package.
if("$ENV{DESTDIR}" STREQUAL "")
  find_program(update_desktop_database update-desktop-database)
  if(update_desktop_database)
    execute_process(COMMAND "${update_desktop_database}" -q "${applications}" RESULT_VARIABLE refreshed)
    if(NOT refreshed EQUAL 0)
      message(WARNING "update-desktop-database ${applications} failed; run it to let links reach the app")
    endif()
  endif()
endif()
