# The game's asset files: every file under assets/ is listed in manifest/default.json (id = its
# path relative to the source tree, type from its extension, size in bytes), and assets/ and
# manifest/ are copied beside the game and beside the test programs, which find them there.
set(QV_ASSETS_DIR "${CMAKE_SOURCE_DIR}/assets")
file(GLOB_RECURSE QV_ASSET_FILES CONFIGURE_DEPENDS LIST_DIRECTORIES false "${QV_ASSETS_DIR}/*")
# Notes on the assets (README, licences) and hidden files are not assets.
list(FILTER QV_ASSET_FILES EXCLUDE REGEX "/assets/(README|LICENSES)\\.md$")
list(FILTER QV_ASSET_FILES EXCLUDE REGEX "/\\.[^/]*$")
list(SORT QV_ASSET_FILES)

# Joined with "|": a list would be split into separate arguments of the command.
set(QV_ASSET_DESTINATIONS "$<TARGET_FILE_DIR:pawrindle>")
if(QV_TESTS)
  string(APPEND QV_ASSET_DESTINATIONS "|${CMAKE_BINARY_DIR}/tests")
endif()

set(QV_ASSET_LIST "${CMAKE_BINARY_DIR}/generated/assets.list")
string(REPLACE ";" "\n" _qv_asset_lines "${QV_ASSET_FILES}")
file(GENERATE OUTPUT "${QV_ASSET_LIST}" CONTENT "${_qv_asset_lines}\n")
set(QV_ASSET_STAMP "${CMAKE_BINARY_DIR}/generated/assets.stamp")
add_custom_command(
  OUTPUT "${QV_ASSET_STAMP}"
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}" "-DLIST=${QV_ASSET_LIST}"
          "-DMANIFEST=${CMAKE_BINARY_DIR}/generated/manifest/default.json"
          "-DDESTINATIONS=${QV_ASSET_DESTINATIONS}" "-DSTAMP=${QV_ASSET_STAMP}"
          -P "${CMAKE_SOURCE_DIR}/cmake/AssetManifest.cmake"
  DEPENDS ${QV_ASSET_FILES} "${QV_ASSET_LIST}" "${CMAKE_SOURCE_DIR}/cmake/AssetManifest.cmake"
  COMMENT "Writing the asset manifest and copying the assets"
  VERBATIM)
add_custom_target(qv_assets ALL DEPENDS "${QV_ASSET_STAMP}")
add_dependencies(pawrindle qv_assets)

# Test programs read the copies beside them, so building any of them brings the copies up to date.
function(qv_assets_before_tests)
  if(NOT QV_TESTS)
    return()
  endif()
  get_property(test_targets DIRECTORY "${CMAKE_SOURCE_DIR}/tests" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS test_targets)
    add_dependencies(${target} qv_assets)
  endforeach()
endfunction()
cmake_language(DEFER CALL qv_assets_before_tests)
