# SPDX-License-Identifier: GPL-3.0-or-later
# What cmake/CheckInstruments.cmake and cmake/GenerateInstruments.cmake share: the columns of
# content/instruments.tsv, the galleries and their buttons, and the reading of the table.
#
# A new column: add its name to instrument_columns where it stands in the header, a rule for its cells
# to CheckInstruments.cmake and, when the program needs it, its cell to a generated row.

set(instrument_columns family code name gallery_file detail_file sound_file inside_view gallery pic_x pic_y pic_w
                       pic_h label label_x label_y label_w label_h gallery_src detail_src turn text_chars text_lines
                       set article)
set(galleries frmMusivero7a frmMusivero10a frmMusivero7b frmMusivero10b frmMusivero7c frmMusivero10c)
# The listening game's sets (the table's notes say what each holds), each key beside the name
# catalogue::Set gives it, and the articles beside catalogue::Article's names.
set(instrument_sets strijk Strijk tokkel Tokkel hout Hout koper Koper orgel Orgel trom Trom zelf Zelf)
set(instrument_articles de De het Het mv Plural)
# The designed area of a screen, in twips.
set(gallery_area_w 11900)
set(gallery_area_h 8115)
# The galleries' buttons, x;y;w;h in twips: "Sluiten" on every gallery, "Nog meer" on three. The
# program places them from here (generated into GalleryTables.inc) and the check keeps every name
# label clear of them.
set(gallery_sluiten "5400;7440;1455;615")
set(gallery_nog_meer_frmMusivero7a "7920;7440;1575;615")
set(gallery_nog_meer_frmMusivero10a "9360;7440;1575;615")
set(gallery_nog_meer_frmMusivero7c "7920;7440;1575;615")

# Reads the table at path into instrument_rows (the line numbers of its rows, in order) and, for each
# row, row_<line>_<column>; what keeps a line from being read goes to instrument_table_faults as
# "<line>: <what is wrong>". A macro, so that the caller sees every variable it sets.
macro(read_instrument_table path)
  file(STRINGS "${path}" _lines ENCODING UTF-8)
  set(instrument_rows "")
  set(instrument_table_faults "")
  set(_number 0)
  set(_header "")
  list(LENGTH instrument_columns _wanted)
  foreach(_line IN LISTS _lines)
    math(EXPR _number "${_number} + 1")
    if(_line MATCHES "^#" OR _line STREQUAL "")
      continue()
    endif()
    if(_line MATCHES "[;\"\\\\]")
      list(APPEND instrument_table_faults "${_number}: no semicolons, double quotes or backslashes in the table")
      continue()
    endif()
    string(REPLACE "\t" ";" _cells "${_line}")
    if(NOT _header)
      set(_header "${_cells}")
      if(NOT _header STREQUAL "${instrument_columns}")
        string(REPLACE ";" " " _expected "${instrument_columns}")
        list(APPEND instrument_table_faults "${_number}: the header must name the columns ${_expected}")
        break()
      endif()
      continue()
    endif()
    list(LENGTH _cells _count)
    if(NOT _count EQUAL _wanted)
      list(APPEND instrument_table_faults "${_number}: ${_count} cells, the header names ${_wanted}")
      continue()
    endif()
    set(_i 0)
    set(_empty "")
    foreach(_column IN LISTS instrument_columns)
      list(GET _cells ${_i} row_${_number}_${_column})
      if("${row_${_number}_${_column}}" STREQUAL "")
        list(APPEND _empty ${_column})
      endif()
      math(EXPR _i "${_i} + 1")
    endforeach()
    if(_empty)
      string(REPLACE ";" ", " _empty "${_empty}")
      list(APPEND instrument_table_faults "${_number}: no ${_empty}")
      continue()
    endif()
    list(APPEND instrument_rows ${_number})
  endforeach()
endmacro()

# Sets out to the name paired with key in the list pairs (key name key name …), or to "" for no key.
function(paired pairs key out)
  list(FIND ${pairs} "${key}" at)
  math(EXPR odd "${at} % 2")
  if(at EQUAL -1 OR odd EQUAL 1)
    set(${out} "" PARENT_SCOPE)
  else()
    math(EXPR at "${at} + 1")
    list(GET ${pairs} ${at} name)
    set(${out} "${name}" PARENT_SCOPE)
  endif()
endfunction()

# Sets the variable of each column (family, code, name …) to its cell in the row read from line number.
macro(use_instrument_row number)
  foreach(_column IN LISTS instrument_columns)
    set(${_column} "${row_${number}_${_column}}")
  endforeach()
endmacro()
