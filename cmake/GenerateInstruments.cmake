# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Writes the C++ tables built from content/instruments.tsv: the catalogue rows
# (catalogue/InstrumentRows.inc) and the pictures, name labels and buttons of the six galleries
# (screens/GalleryTables.inc). The build runs cmake/CheckInstruments.cmake first; this step trusts the
# table it is given.
#   cmake -DSOURCE_DIR=<repo> -DOUT_DIR=<folder> -P cmake/GenerateInstruments.cmake

include("${CMAKE_CURRENT_LIST_DIR}/InstrumentTable.cmake")
read_instrument_table("${SOURCE_DIR}/content/instruments.tsv")
if(instrument_table_faults)
  message(FATAL_ERROR "content/instruments.tsv cannot be read; cmake/CheckInstruments.cmake says why")
endif()

# Writes text to path, touching the file only when it changes, so that the sources including it
# compile again only then.
function(write_if_changed path text)
  file(WRITE "${path}.new" "${text}")
  file(COPY_FILE "${path}.new" "${path}" ONLY_IF_DIFFERENT)
endfunction()

# A rectangle x;y;w;h as a C++ initializer.
function(twips rect out)
  string(REPLACE ";" ", " inner "${rect}")
  set(${out} "{${inner}}" PARENT_SCOPE)
endfunction()

set(catalogue_rows "")
foreach(g IN LISTS galleries)
  set(pics_${g} "")
  set(labels_${g} "")
endforeach()
foreach(number IN LISTS instrument_rows)
  use_instrument_row(${number})
  if(inside_view STREQUAL "yes")
    set(inside true)
  else()
    set(inside false)
  endif()
  paired(instrument_sets "${set}" set_cpp)
  paired(instrument_articles "${article}" article_cpp)
  string(APPEND catalogue_rows "    {'${family}', u\"${code}\", u\"${name}\", u\"\\\\${gallery_file}\", "
         "u\"\\\\${detail_file}\", u\"\\\\Geluid2\\\\${sound_file}\", ${inside}, Set::${set_cpp}, "
         "Article::${article_cpp}},\n")
  string(APPEND pics_${gallery} "    {\"pic${code}\", {${pic_x}, ${pic_y}, ${pic_w}, ${pic_h}}},\n")
  string(APPEND labels_${gallery}
         "    {\"${label}\", u\"${code}\", {${label_x}, ${label_y}, ${label_w}, ${label_h}}},\n")
endforeach()
list(LENGTH instrument_rows rows)

set(banner "// Generated from content/instruments.tsv by cmake/GenerateInstruments.cmake: edit the table, not this file.\n")
write_if_changed("${OUT_DIR}/InstrumentRows.inc"
                 "${banner}// clang-format off\nconstexpr std::array<Instrument, ${rows}> kRows = {{\n${catalogue_rows}}};\n// clang-format on\n")

twips("${gallery_sluiten}" sluiten)
set(text "${banner}// clang-format off\nconstexpr ui::Twips kSluitenAt${sluiten};\n")
foreach(g IN LISTS galleries)
  string(REPLACE "frmMusivero" "" short "${g}")
  set(nog_meer "{}")
  if(DEFINED gallery_nog_meer_${g})
    twips("${gallery_nog_meer_${g}}" nog_meer)
  endif()
  string(APPEND text "constexpr Gallery::Pic k${short}Pics[] = {\n${pics_${g}}};\n"
         "constexpr Gallery::NameLabel k${short}Labels[] = {\n${labels_${g}}};\n"
         "constexpr ui::Twips k${short}NogMeerAt${nog_meer};\n")
endforeach()
string(APPEND text "// clang-format on\n")
write_if_changed("${OUT_DIR}/GalleryTables.inc" "${text}")
