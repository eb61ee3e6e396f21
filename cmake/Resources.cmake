# Compiles every file under a folder into an object library; each file is found at run time by
# its path relative to that folder (runtime::Resources::find("quorvane/images/logo/default.png")).
# An optional sub-folder limits it to the files below that one, still named from the folder.
add_executable(qv_embed "${CMAKE_SOURCE_DIR}/tools/embed/embed.cpp")

function(qv_embed_resources target dir)
  set(only "${dir}")
  if(ARGC GREATER 2)
    set(only "${dir}/${ARGV2}")
  endif()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false "${only}/*")
  list(FILTER files EXCLUDE REGEX "/(README|LICENSES)\\.md$")
  list(SORT files)
  set(out "${CMAKE_BINARY_DIR}/generated/${target}.cpp")
  set(listfile "${CMAKE_BINARY_DIR}/generated/${target}.list")
  string(REPLACE ";" "\n" lines "${files}")
  file(GENERATE OUTPUT "${listfile}" CONTENT "${lines}\n")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND qv_embed "${out}" "${dir}" "${listfile}"
    DEPENDS qv_embed ${files} "${listfile}"
    COMMENT "Embedding resources of ${only}"
    VERBATIM)
  add_library(${target} OBJECT "${out}")
  target_link_libraries(${target} PUBLIC runtime)
endfunction()
