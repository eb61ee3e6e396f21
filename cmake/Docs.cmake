# The engine's reference documentation: `cmake --build BUILD --target docs` stages the engine
# component's install (so the headers are exactly those a game gets) and runs Doxygen over them,
# with each section of README.md as a page; warnings fail the build. The pages land in
# BUILD/docs/html and install under share/doc/quorvane/html with the engine component.
find_program(QV_DOXYGEN doxygen)
if(NOT QV_DOXYGEN)
  message(STATUS "doxygen not found: no docs target (tools/install-deps installs it)")
  return()
endif()

set(QV_DOCS_DIR "${CMAKE_BINARY_DIR}/docs")
configure_file("${CMAKE_SOURCE_DIR}/docs/Doxyfile.in" "${QV_DOCS_DIR}/Doxyfile" @ONLY)
file(GLOB_RECURSE _qv_doc_headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/runtime/*.h" "${CMAKE_SOURCE_DIR}/platform/*.h"
     "${CMAKE_SOURCE_DIR}/kit/*.h" "${CMAKE_SOURCE_DIR}/quorvane/*.h")
add_custom_command(
  OUTPUT "${QV_DOCS_DIR}/html/index.html"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${QV_DOCS_DIR}/stage" "${QV_DOCS_DIR}/pages" "${QV_DOCS_DIR}/html"
  COMMAND "${CMAKE_COMMAND}" --install "${CMAKE_BINARY_DIR}" --component engine --prefix "${QV_DOCS_DIR}/stage"
          > "${QV_DOCS_DIR}/stage.log"
  COMMAND "${CMAKE_COMMAND}" "-DREADME=${CMAKE_SOURCE_DIR}/README.md" "-DOUT=${QV_DOCS_DIR}/pages"
          -P "${CMAKE_SOURCE_DIR}/cmake/DocsPages.cmake"
  COMMAND "${QV_DOXYGEN}" "${QV_DOCS_DIR}/Doxyfile"
  DEPENDS ${_qv_doc_headers} "${CMAKE_SOURCE_DIR}/README.md" "${QV_DOCS_DIR}/Doxyfile"
          "${CMAKE_SOURCE_DIR}/cmake/DocsPages.cmake"
  WORKING_DIRECTORY "${QV_DOCS_DIR}"
  COMMENT "Writing the engine's reference documentation"
  VERBATIM)
add_custom_target(docs DEPENDS "${QV_DOCS_DIR}/html/index.html")
# The staged install copies the libraries too.
add_dependencies(docs ${QV_ENGINE_LIBS} qv_engine_resources)
install(DIRECTORY "${QV_DOCS_DIR}/html/" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvane/html" COMPONENT engine
        OPTIONAL)
