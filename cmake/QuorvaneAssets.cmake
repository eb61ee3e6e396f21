# quorvane_add_assets(TARGET FOLDER... [INSTALL_DESTINATION DIR] [INSTALL_COMPONENT NAME] [COPY_TO DIR...])
#
# Ships a game's asset folders with its program. Every file under each FOLDER (relative to the
# calling CMakeLists.txt) becomes an asset whose id is its path from the folder's parent, folder name
# included: "assets/images/hero.png" for FOLDER assets, as the game's own tree names it. At build
# time the folders are copied beside TARGET's program (and into each COPY_TO folder) with
# manifest/default.json, the list of every asset with its id, kind (by extension) and size, which
# the engine reads from the program's folder. `cmake --install` puts the same files under
# INSTALL_DESTINATION (default: the binary folder, beside the installed program). Hidden files and
# the notes README.md and LICENSES.md at the top of a folder are not assets.
#
# Example:
#   add_executable(mygame Main.cpp)
#   quorvane_add_assets(mygame assets)
#   # at run time: QvSprite::make()->loadGraphic("assets/images/hero.png")
include_guard(GLOBAL)
include(GNUInstallDirs)

function(quorvane_add_assets target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "INSTALL_DESTINATION;INSTALL_COMPONENT" "COPY_TO")
  set(where "quorvane_add_assets(${target})")
  if(NOT TARGET ${target})
    message(FATAL_ERROR "${where}: there is no target ${target}")
  endif()
  if(NOT arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${where}: name at least one asset folder")
  endif()
  if(NOT DEFINED arg_INSTALL_DESTINATION)
    set(arg_INSTALL_DESTINATION "${CMAKE_INSTALL_BINDIR}")
  endif()
  set(component)
  if(arg_INSTALL_COMPONENT)
    set(component COMPONENT "${arg_INSTALL_COMPONENT}")
  endif()

  set(entries)
  set(files)
  set(tops)
  foreach(folder IN LISTS arg_UNPARSED_ARGUMENTS)
    get_filename_component(abs "${folder}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT IS_DIRECTORY "${abs}")
      message(FATAL_ERROR "${where}: the asset folder \"${abs}\" does not exist")
    endif()
    get_filename_component(top "${abs}" NAME)
    get_filename_component(base "${abs}" DIRECTORY)
    # Its copy replaces a folder of that name beside the program: never the project, the program
    # or the manifest's own folder.
    file(RELATIVE_PATH inside "${abs}" "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT inside MATCHES "^\\.\\." OR top STREQUAL "manifest" OR top STREQUAL target)
      message(FATAL_ERROR "${where}: \"${folder}\" cannot be an asset folder; name a folder inside the project "
                          "other than \"manifest\" and \"${target}\"")
    endif()
    if(top IN_LIST tops)
      message(FATAL_ERROR "${where}: two asset folders are called \"${top}\"")
    endif()
    list(APPEND tops "${top}")
    file(GLOB_RECURSE found CONFIGURE_DEPENDS LIST_DIRECTORIES false "${abs}/*")
    list(FILTER found EXCLUDE REGEX "^${abs}/(README|LICENSES)\\.md$")
    list(FILTER found EXCLUDE REGEX "/\\.[^/]*$")
    list(SORT found)
    foreach(file IN LISTS found)
      file(RELATIVE_PATH id "${base}" "${file}")
      list(APPEND entries "${id}|${file}")
      list(APPEND files "${file}")
      get_filename_component(dir "${id}" DIRECTORY)
      install(FILES "${file}" DESTINATION "${arg_INSTALL_DESTINATION}/${dir}" ${component})
    endforeach()
  endforeach()

  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_assets")
  set(list_file "${out}/assets.list")
  string(REPLACE ";" "\n" lines "${entries}")
  file(GENERATE OUTPUT "${list_file}" CONTENT "${lines}\n")
  # Joined with "|": a list would be split into separate arguments of the command.
  set(destinations "$<TARGET_FILE_DIR:${target}>")
  foreach(dir IN LISTS arg_COPY_TO)
    string(APPEND destinations "|${dir}")
  endforeach()
  string(REPLACE ";" "|" top_names "${tops}")
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/AssetManifest.cmake")
  set(stamp "${out}/assets.stamp")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DLIST=${list_file}" "-DMANIFEST=${out}/manifest/default.json"
            "-DDESTINATIONS=${destinations}" "-DTOPS=${top_names}" "-DSTAMP=${stamp}" -P "${script}"
    DEPENDS ${files} "${list_file}" "${script}"
    COMMENT "Writing the asset manifest of ${target} and copying its assets"
    VERBATIM)
  add_custom_target(${target}_assets ALL DEPENDS "${stamp}")
  add_dependencies(${target} ${target}_assets)
  install(FILES "${out}/manifest/default.json" DESTINATION "${arg_INSTALL_DESTINATION}/manifest" ${component})
endfunction()
