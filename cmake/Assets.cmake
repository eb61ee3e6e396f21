# The game's asset files: every file under assets/ is listed in manifest/default.json, and assets/
# and manifest/ are copied beside the game and beside the test programs, which find them there,
# as any game on the engine ships its assets (cmake/QuorvaneAssets.cmake).
include(cmake/QuorvaneAssets.cmake)
set(QV_ASSET_COPIES)
if(QV_TESTS)
  list(APPEND QV_ASSET_COPIES "${CMAKE_BINARY_DIR}/tests")
endif()
quorvane_add_assets(pawrindle assets INSTALL_DESTINATION "${PAWRINDLE_DATADIR}" INSTALL_COMPONENT game
                    COPY_TO ${QV_ASSET_COPIES})
set(QV_ASSET_MANIFEST "${CMAKE_BINARY_DIR}/pawrindle_assets/manifest/default.json")

# Test programs read the copies beside them, so building any of them brings the copies up to date.
function(qv_assets_before_tests)
  if(NOT QV_TESTS)
    return()
  endif()
  get_property(test_targets DIRECTORY "${CMAKE_SOURCE_DIR}/tests" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS test_targets)
    add_dependencies(${target} pawrindle_assets)
  endforeach()
endfunction()
cmake_language(DEFER CALL qv_assets_before_tests)
