# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Only src/host speaks to the widget toolkit and the sound libraries; the screens, the registers, the
# tune logic, the catalogue and the word list reach them through host/. The libraries on Qt Core alone
# (sound/, catalogue/, glossary/) fail to compile a bare <QWidget>, but Qt's top include folder would
# still let <QtGui/...> or <QtWidgets/...> through; those are refused here. Run by the build:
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
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    if(bare IN_LIST widget_headers OR header MATCHES "^(fluidsynth|SDL|mpg123)")
      string(APPEND faults "\n  ${shown}: <${header}> belongs behind src/host")
    elseif(shown MATCHES "^src/(sound|catalogue|glossary)/" AND header MATCHES "^Qt(Gui|Widgets)/")
      string(APPEND faults "\n  ${shown}: <${header}> in a library built on Qt Core alone")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Layers crossed:${faults}")
endif()
