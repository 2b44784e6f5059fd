# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Each folder of src/ is a layer that may reach only the layers below it. A folder's compiler flags
# already keep out the Qt modules it does not link, but every library shares the top include folder
# (src/ and Qt's own), so a header of the wrong layer would still compile; this check refuses it.
# Run by the build:
#   cmake -DSOURCE_DIR=<repo> -DWIDGET_HEADERS=<QtWidgets include folder> -P cmake/CheckLayers.cmake

# What each folder may include from src/ ("audio/MediaPlayer.h" is the sound interface alone, without
# the engine behind it).
set(reach_text text)
set(reach_platform platform text)
set(reach_catalogue catalogue)
set(reach_glossary glossary text platform)
set(reach_game game catalogue)
set(reach_sound sound platform audio/MediaPlayer.h)
set(reach_audio audio platform)
set(reach_picture picture platform text)
set(reach_ui ui picture platform audio/MediaPlayer.h)
set(reach_app app screens ui picture platform sound catalogue glossary game audio/MediaPlayer.h)
set(reach_screens ${reach_app})
# Libraries that must not name a widget, and those that must not even name Qt Gui.
set(no_widgets text platform catalogue glossary game sound audio picture)
set(no_gui text platform catalogue glossary game sound audio)
# The screens and app/ reach widgets through src/ui: no widget class of Qt's by name, and none of the
# widget calls the toolkit wraps (a pointing hand, a name over pictures). Qt's headers come in through
# src/ui's, so the include lines alone would not show these.
set(widget_tokens "(^|[^A-Za-z0-9_])(Q(Widget|Label|Frame|AbstractButton|PushButton|LineEdit|PlainTextEdit|TextEdit|ComboBox|ScrollBar|CheckBox|RadioButton|ListWidget|MessageBox|[HV]BoxLayout|GridLayout)|setCursor|setAttribute|setWordWrap)([^A-Za-z0-9_]|$)")
# The sound libraries' headers belong to audio/ alone.
set(sound_library_headers "^(fluidsynth|SDL|mpg123)")

file(GLOB widget_headers RELATIVE "${WIDGET_HEADERS}" "${WIDGET_HEADERS}/Q*")
set(faults "")
foreach(layer text platform catalogue glossary game sound audio picture ui app screens)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/src/${layer}/*")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    if(layer MATCHES "^(app|screens)$")
      file(STRINGS "${source}" uses REGEX "${widget_tokens}")
      foreach(line IN LISTS uses)
        if(NOT line MATCHES "^[ \t]*//")
          string(STRIP "${line}" line)
          string(APPEND faults "\n  ${shown}: \"${line}\" reaches a widget directly; add what it needs to src/ui")
        endif()
      endforeach()
    endif()
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
      if(line MATCHES "include[ \t]*\"")
        if(NOT header MATCHES "/")
          continue() # a file of its own folder
        endif()
        string(REGEX REPLACE "/.*" "" folder "${header}")
        if(NOT folder IN_LIST reach_${layer} AND NOT header IN_LIST reach_${layer})
          string(APPEND faults "\n  ${shown}: \"${header}\" is not reachable from ${layer}/")
        endif()
        continue()
      endif()
      string(REGEX REPLACE "^QtWidgets/" "" bare "${header}")
      if(header MATCHES "${sound_library_headers}" AND NOT layer STREQUAL "audio")
        string(APPEND faults "\n  ${shown}: <${header}> belongs behind src/audio")
      elseif(layer IN_LIST no_widgets AND (bare IN_LIST widget_headers OR header MATCHES "^QtWidgets/"))
        string(APPEND faults "\n  ${shown}: <${header}> is a widget header in a library without widgets")
      elseif(layer IN_LIST no_gui AND header MATCHES "^QtGui/")
        string(APPEND faults "\n  ${shown}: <${header}> in a library built on Qt Core alone")
      elseif(layer MATCHES "^(app|screens)$" AND bare IN_LIST widget_headers)
        string(APPEND faults "\n  ${shown}: <${header}> belongs behind src/ui")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Layers crossed:${faults}")
endif()
