# SPDX-License-Identifier: GPL-3.0-or-later
# Where the installed files go, and the Debian package made of them (cpack -G DEB).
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

# Debian wants manuals and changelogs compressed without a time stamp (gzip -n), so the package is
# the same every time it is built.
find_program(GZIP gzip REQUIRED)
set(zipped ${CMAKE_CURRENT_BINARY_DIR}/packaging)
add_custom_command(OUTPUT ${zipped}/musivero.6.gz ${zipped}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zipped}
  COMMAND ${GZIP} -9n < ${pkg}/musivero.6 > ${zipped}/musivero.6.gz
  COMMAND ${GZIP} -9n < ${pkg}/changelog > ${zipped}/changelog.gz
  DEPENDS ${pkg}/musivero.6 ${pkg}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(musivero_docs ALL DEPENDS ${zipped}/musivero.6.gz ${zipped}/changelog.gz)
install(FILES ${zipped}/musivero.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${zipped}/changelog.gz ${pkg}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME musivero)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "DOLMIX <info@dolmix.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "instruments of the orchestra, for children of 8 to 12 (Dutch)")
set(CPACK_PACKAGE_DESCRIPTION
  "Musivero - deel 5 - Instrumenten 1 is a Dutch program for children of 8 to 12\n\
about the instruments of the orchestra. The child picks a family (strings,\n\
woodwind, brass, percussion), reads a few explanation pages, clicks an\n\
instrument in a picture gallery, reads about it, and then sees its large\n\
picture and hears its sound. A background tune plays while the child browses\n\
and a word list explains difficult words.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time, not linked: the soundfont for the tunes, the Arial-sized font the screens are
# laid out for, and Qt's own Dutch texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fluid-soundfont-gm | sf2-soundfont-gm, fonts-liberation2, qt6-translations-l10n")
include(CPack)
