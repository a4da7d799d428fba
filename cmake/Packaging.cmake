# Install layout of the game and its Debian package (cpack -G DEB in a release build folder;
# scripts/make-package.sh does both). The installed game finds its assets in
# <prefix>/share/quillmoor/assets from its own path (Assets::Discover), so any prefix works.
include(GNUInstallDirs)

# `cmake --install` and cpack install what is built: the package needs only the game, not the
# test and benchmark programs that "all" would build first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(QUILLMOOR_APP_ID org.quillmoor.Quillmoor)
install(TARGETS quillmoor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Scripted players (bots) ship too: --bot and the screenshot runs use them.
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmoor/assets)
install(FILES packaging/${QUILLMOOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/quillmoor.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME ${QUILLMOOR_APP_ID}.png)
install(FILES packaging/${QUILLMOOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES README.md docs/controls.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillmoor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmoor)
set(CPACK_PACKAGE_VENDOR "Quillmoor developers")
set(CPACK_PACKAGE_CONTACT "Quillmoor developers <games@quillmoor.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "First-person horror escape game in fifteen houses")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quillmoor)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # quillmoor_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quillmoor.org")
# Library packages come from the binary's own needs (dpkg-shlibdeps); the rest are data and
# drivers it opens at run time: the font, Mesa's GL drivers (llvmpipe when there is no GPU).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri, ca-certificates")
set(CPACK_STRIP_FILES ON)
include(CPack)
