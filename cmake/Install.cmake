# What `cmake --install` puts under the prefix, in two components:
#   game    bin/pawrindle, its files under share/pawrindle/ (assets and manifest), the desktop entry,
#           the icons, the AppStream file and the manual page: everything a player needs;
#   engine  the engine for games outside this tree: headers under include/Quorvane/, the static
#           libraries and the engine's built-in files under lib/quorvane/, and the CMake package
#           lib/cmake/Quorvane/ exporting Quorvane::quorvane and quorvane_add_assets, the example
#           games' projects under share/quorvane/examples/ (stroll, chase, parcels, ledges) and the
#           reference (cmake/Docs.cmake).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(PAWRINDLE_APP_ID "com.marrowfen.pawrindle")
set(PAWRINDLE_DATADIR "${CMAKE_INSTALL_DATADIR}/pawrindle")

# The program finds its files from its own folder, so the prefix may move after installing.
file(RELATIVE_PATH _qv_data_from_bin "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/pawrindle")
if(NOT _qv_data_from_bin STREQUAL "../share/pawrindle")
  target_compile_definitions(pawrindle_game PRIVATE "PAWRINDLE_INSTALLED_DATA=\"${_qv_data_from_bin}\"")
endif()

install(TARGETS pawrindle RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT game)
# The assets and their manifest: cmake/Assets.cmake.
install(FILES "${CMAKE_SOURCE_DIR}/dist/${PAWRINDLE_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT game)
install(FILES "${CMAKE_SOURCE_DIR}/dist/${PAWRINDLE_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT game)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/dist/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons" COMPONENT game)
install(FILES "${CMAKE_SOURCE_DIR}/dist/pawrindle.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6" COMPONENT game)
install(FILES "${CMAKE_SOURCE_DIR}/assets/LICENSES.md" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/pawrindle"
        COMPONENT game)

# --- the engine
# Its version is the engine's own record, read from where it is compiled in.
file(STRINGS "${CMAKE_SOURCE_DIR}/quorvane/system/QvVersion.cpp" _qv_version_line
     REGEX "Version__quorvane::Version__quorvane\\(\\) : QvVersion\\([0-9]+, [0-9]+, [0-9]+\\)")
string(REGEX REPLACE ".*QvVersion\\(([0-9]+), ([0-9]+), ([0-9]+)\\).*" "\\1.\\2.\\3" QV_ENGINE_VERSION
                     "${_qv_version_line}")
if(NOT QV_ENGINE_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "No engine version found in quorvane/system/QvVersion.cpp")
endif()

# Only the engine's own built-in files: the game's fonts under resources/assets stay the game's.
qv_embed_resources(qv_engine_resources "${CMAKE_SOURCE_DIR}/resources" quorvane)
set_target_properties(qv_engine_resources PROPERTIES EXPORT_NAME resources)

set(QV_ENGINE_LIBS runtime platform kit quorvane)
foreach(lib IN LISTS QV_ENGINE_LIBS)
  # Inside the tree the headers are found from the checkout; once installed, from include/Quorvane.
  set_property(TARGET ${lib} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "$<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>")
  target_include_directories(${lib} INTERFACE "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/Quorvane>")
endforeach()
# A game links the engine's built-in files (logo, cursor, fonts, sounds) through Quorvane::quorvane;
# inside the tree each program links qv_resources instead.
target_link_libraries(quorvane INTERFACE "$<INSTALL_INTERFACE:$<TARGET_OBJECTS:Quorvane::resources>>")
if(QV_SANITIZE)
  # Instrumented libraries need the sanitizer runtimes wherever they are linked.
  target_link_options(runtime INTERFACE "$<INSTALL_INTERFACE:-fsanitize=address,undefined>")
endif()

install(TARGETS ${QV_ENGINE_LIBS} qv_engine_resources
        EXPORT QuorvaneTargets
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}/quorvane" COMPONENT engine
        OBJECTS DESTINATION "${CMAKE_INSTALL_LIBDIR}/quorvane" COMPONENT engine)
# The layers' own workings, which no installed header includes, stay out of the package: the GL
# renderer's insides and the font face (the one place the kit speaks FreeType, HarfBuzz and Cairo).
set(QV_PRIVATE_HEADERS kit/display/opengl/GLRendererImpl.h kit/display/opengl/GLProgram.h
    kit/display/opengl/RenderTarget.h kit/display/opengl/GLStateCache.h kit/display/opengl/ReuseDecisions.h
    kit/display/opengl/GLRendererSteps.h
    kit/display/opengl/HeapTrim.h
    kit/text/FontFace.h platform/graphics/opengl/GLCalls.h
    platform/graphics/opengl/GLThread.h platform/app/HeldStandardError.h platform/app/X11Display.h)
set(_qv_private_patterns)
foreach(header IN LISTS QV_PRIVATE_HEADERS)
  string(REPLACE "." "\\." header "${header}")
  list(APPEND _qv_private_patterns REGEX "/${header}$" EXCLUDE)
endforeach()
foreach(dir IN LISTS QV_ENGINE_LIBS)
  install(DIRECTORY "${CMAKE_SOURCE_DIR}/${dir}" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/Quorvane"
          COMPONENT engine FILES_MATCHING PATTERN "*.h" ${_qv_private_patterns})
endforeach()
# The names of the switches, made by the build (cmake/Switches.cmake).
target_include_directories(platform INTERFACE "$<BUILD_INTERFACE:${QV_SWITCH_DIR}>")
install(FILES "${QV_SWITCH_DIR}/platform/system/SwitchTable.h"
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/Quorvane/platform/system" COMPONENT engine)

set(QV_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Quorvane")
install(EXPORT QuorvaneTargets NAMESPACE Quorvane:: DESTINATION "${QV_CMAKE_DIR}" COMPONENT engine)
configure_package_config_file("${CMAKE_SOURCE_DIR}/cmake/QuorvaneConfig.cmake.in"
                              "${CMAKE_BINARY_DIR}/generated/QuorvaneConfig.cmake"
                              INSTALL_DESTINATION "${QV_CMAKE_DIR}")
write_basic_package_version_file("${CMAKE_BINARY_DIR}/generated/QuorvaneConfigVersion.cmake"
                                 VERSION "${QV_ENGINE_VERSION}" COMPATIBILITY SameMajorVersion)
install(FILES "${CMAKE_BINARY_DIR}/generated/QuorvaneConfig.cmake"
              "${CMAKE_BINARY_DIR}/generated/QuorvaneConfigVersion.cmake"
              "${CMAKE_SOURCE_DIR}/cmake/QuorvaneAssets.cmake" "${CMAKE_SOURCE_DIR}/cmake/AssetManifest.cmake"
              "${CMAKE_SOURCE_DIR}/cmake/QuorvanePrecompile.cmake" "${CMAKE_SOURCE_DIR}/cmake/QuorvaneLinker.cmake"
        DESTINATION "${QV_CMAKE_DIR}" COMPONENT engine)

# The example games, sources and assets, each a project to copy and build against the installed engine.
foreach(example IN ITEMS stroll chase parcels ledges)
  install(DIRECTORY "${CMAKE_SOURCE_DIR}/examples/${example}/"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/quorvane/examples/${example}" COMPONENT engine PATTERN ".*" EXCLUDE)
endforeach()
