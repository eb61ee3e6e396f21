# `cpack -G DEB` in a build folder makes pawrindle_<version>_<arch>.deb of the game component only
# (the engine's headers and libraries are for game makers, not players), installed under /usr. Its
# dependencies are the shared libraries the program links, as dpkg-shlibdeps finds them.
set(CPACK_PACKAGE_NAME "pawrindle")
set(CPACK_PACKAGE_VENDOR "Marrowfen")
# Packagers put their own address here.
set(CPACK_PACKAGE_CONTACT "Marrowfen <packages@marrowfen.invalid>" CACHE STRING "Maintainer of the .deb")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cat courier game in a little top-down town")
set(CPACK_PACKAGE_DESCRIPTION
    "Tibby, a cat courier, runs deliveries, escorts, finds and photo tasks for the townsfolk of a
little top-down town, earns coins and spends them in the store while the days pass from morning
to night. Played with the keyboard or a game controller.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};game;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
