# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# One case of the instrument table's rules: builds a small table from content/instruments.tsv (its
# header and a few rows), breaks one cell or leaves one row out, and runs cmake/CheckInstruments.cmake
# on it. The case passes only when the check stops with SAYS among its faults; without SAYS, only when
# the check accepts the table.
#   cmake -DSOURCE_DIR=<repo> -DOUT=<table to write> [-DROW=<name>|header -DCOLUMN=<column> -DVALUE=<cell>]
#         [-DDROP=<name>] [-DSAYS=<text>] -P tests/BreakInstrumentTable.cmake

# One instrument on each gallery, a second and third on frmMusivero7a for the rules between two names;
# piano and pauk lie just above a button.
set(small altviool cello piano balalaika fluit trompet pauk buisklokken)

file(STRINGS "${SOURCE_DIR}/content/instruments.tsv" lines ENCODING UTF-8)
set(header "")
set(text "")
set(found "")
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  string(REPLACE "\t" ";" cells "${line}")
  if(NOT header)
    set(header "${cells}")
    set(name header)
  else()
    list(GET cells 2 name)
    if(NOT name IN_LIST small OR name STREQUAL "${DROP}")
      continue()
    endif()
    list(APPEND found ${name})
  endif()
  if(DEFINED ROW AND name STREQUAL ROW)
    list(FIND header "${COLUMN}" at)
    if(at LESS 0)
      message(FATAL_ERROR "content/instruments.tsv has no column ${COLUMN}")
    endif()
    # Cell by cell: a list would drop an empty cell and split one with a semicolon.
    set(edited "")
    set(i 0)
    foreach(cell IN LISTS cells)
      if(i EQUAL at)
        set(cell "${VALUE}")
      endif()
      if(i GREATER 0)
        string(APPEND edited "\t")
      endif()
      string(APPEND edited "${cell}")
      math(EXPR i "${i} + 1")
    endforeach()
    set(line "${edited}")
  endif()
  string(APPEND text "${line}\n")
endforeach()
foreach(name IN LISTS small)
  if(NOT name IN_LIST found AND NOT name STREQUAL "${DROP}")
    message(FATAL_ERROR "content/instruments.tsv has no row ${name}; choose another for the small table")
  endif()
endforeach()
file(WRITE "${OUT}" "${text}")

execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${SOURCE_DIR} -DTABLE=${OUT}
                        -P "${SOURCE_DIR}/cmake/CheckInstruments.cmake"
                RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT DEFINED SAYS)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the check refused a table that keeps every rule:\n${said}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "the check accepted a table it should refuse (${SAYS})")
else()
  # The check wraps its message at the terminal's width: compare without line breaks.
  string(REGEX REPLACE "[ \n]+" " " flat "${said}")
  string(FIND "${flat}" "${SAYS}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the check refused the table, but not with \"${SAYS}\":\n${said}")
  endif()
endif()
