# SPDX-License-Identifier: GPL-3.0-or-later
# Where the installed files go: `cmake --install`, and the Debian package (debian/rules) through it.
set(MUSIVERO_APP_ID example.dolmix.musivero)
set(pkg ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

install(TARGETS musivero RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A module the program opens, not a library others link: no SONAME, no executable bit.
install(TARGETS musivero_sound_module LIBRARY DESTINATION ${MUSIVERO_INSTALL_MODULEDIR}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# The media keep their exact names: the program builds every path from them.
install(DIRECTORY media/ DESTINATION ${MUSIVERO_INSTALL_DATADIR})
install(FILES ${pkg}/${MUSIVERO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg}/${MUSIVERO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 32 48 64 128 256)
  install(FILES ${pkg}/icons/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${MUSIVERO_APP_ID}.png)
endforeach()
install(FILES ${pkg}/icons/scalable.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${MUSIVERO_APP_ID}.svg)

install(FILES ${pkg}/musivero.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
