# `cpack -G DEB` in a build folder makes pawrindle_<version>_<arch>.deb of the game component only
# (the engine's headers and libraries are for game makers, not players), installed under /usr.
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
# The shared libraries the program links, from dpkg-shlibdeps (cmake/PackageDepends.cmake), after
# OpenGL, which SDL and libepoxy load at run time where dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
get_target_property(_qv_program_dir pawrindle RUNTIME_OUTPUT_DIRECTORY)
if(NOT _qv_program_dir)
  set(_qv_program_dir "${CMAKE_BINARY_DIR}")
endif()
set(CPACK_PAWRINDLE_PROGRAM "${_qv_program_dir}/pawrindle")
set(CPACK_PAWRINDLE_SHLIBDEPS_DIR "${CMAKE_BINARY_DIR}/CMakeFiles/shlibdeps")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_SOURCE_DIR}/cmake/PackageDepends.cmake")

include(CPack)
