# Installing the game and packing it as a Debian package (scripts/package).
#
# Layout under the prefix (/usr in the package):
#   bin/sniper                                the game
#   share/sniper/content/                     scenes, templates, clips and texts; the game finds
#                                             them from its own path (../share/sniper/content)
#   share/applications/sniper.desktop         the menu entry
#   share/icons/hicolor/256x256/apps/sniper.png  the icon (drawn at build time, tools/icon)
# The fonts are the system's (DejaVu and WenQuanYi Micro Hei), pulled in as dependencies.
include(GNUInstallDirs)

install(TARGETS sniper RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/sniper/content)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/sniper.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/sniper.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sniper)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Sniper developers <sniper@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person sniper mission game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A first-person sniper mission game: a scoped rifle aimed by touch, game pad or tilt, patrolling\n enemies the first shot alerts, a slow-motion bullet camera, nine missions and ten operations,\n a coin store, English and Chinese, saved progress and a separate jet air-combat mode.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are read from the system at run time, so shlibdeps cannot see them: they are named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
include(CPack)
