# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Only src/host speaks to the widget toolkit and the sound libraries; the screens, the registers, the
# tune logic, the catalogue and the word list reach them through host/. Run by the build:
#   cmake -DSOURCE_DIR=<repo> -DWIDGET_HEADERS=<QtWidgets include folder> -P cmake/CheckLayers.cmake
file(GLOB widget_headers RELATIVE "${WIDGET_HEADERS}" "${WIDGET_HEADERS}/Q*")
file(GLOB_RECURSE sources
  "${SOURCE_DIR}/src/app/*" "${SOURCE_DIR}/src/screens/*" "${SOURCE_DIR}/src/sound/*"
  "${SOURCE_DIR}/src/catalogue/*" "${SOURCE_DIR}/src/glossary/*")
set(faults "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>.*" "\\1" header "${line}")
    string(REGEX REPLACE "^QtWidgets/" "" bare "${header}")
    if(bare IN_LIST widget_headers OR header MATCHES "^(fluidsynth|SDL|mpg123)")
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
      string(APPEND faults "\n  ${shown}: <${header}> belongs behind src/host")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Layers crossed:${faults}")
endif()
