# The engine's reference documentation, built with everything else when Doxygen is found (QV_DOCS)
# and installed with the engine component under share/doc/quorvane/html. The docs target stages the
# engine component's install (so the headers are exactly those a game gets) and runs Doxygen over
# them twice: once for the pages (docs/pages/ and each section of README.md; any warning fails the
# build), once to find public entities without a documentation comment, each of which fails it.
option(QV_DOCS "Build the reference documentation (needs Doxygen)" ON)
if(NOT QV_DOCS)
  return()
endif()
find_program(QV_DOXYGEN doxygen)
find_package(Python3 COMPONENTS Interpreter)
if(NOT QV_DOXYGEN OR NOT Python3_Interpreter_FOUND)
  message(STATUS "doxygen or python3 not found: no reference documentation (tools/install-deps installs them)")
  return()
endif()

set(QV_DOCS_DIR "${CMAKE_BINARY_DIR}/docs")
configure_file("${CMAKE_SOURCE_DIR}/docs/Doxyfile.in" "${QV_DOCS_DIR}/Doxyfile" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/docs/Doxyfile-check.in" "${QV_DOCS_DIR}/Doxyfile-check" @ONLY)
file(GLOB_RECURSE _qv_doc_inputs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/runtime/*.h" "${CMAKE_SOURCE_DIR}/platform/*.h"
     "${CMAKE_SOURCE_DIR}/kit/*.h" "${CMAKE_SOURCE_DIR}/quorvane/*.h" "${CMAKE_SOURCE_DIR}/docs/pages/*.md"
     "${CMAKE_SOURCE_DIR}/docs/pages/*.dox"
     "${CMAKE_SOURCE_DIR}/examples/stroll/*.cpp" "${CMAKE_SOURCE_DIR}/examples/stroll/*.h"
     "${CMAKE_SOURCE_DIR}/tests/install/board/*.cpp" "${CMAKE_SOURCE_DIR}/tests/install/board/*.h"
     "${CMAKE_SOURCE_DIR}/examples/chase/Chase.cpp" "${CMAKE_SOURCE_DIR}/examples/parcels/Parcels.cpp"
     "${CMAKE_SOURCE_DIR}/examples/ledges/Ledges.cpp" "${CMAKE_SOURCE_DIR}/tests/install/calls/*.cpp")
add_custom_command(
  OUTPUT "${QV_DOCS_DIR}/html/index.html"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${QV_DOCS_DIR}/stage" "${QV_DOCS_DIR}/pages" "${QV_DOCS_DIR}/notes"
          "${QV_DOCS_DIR}/html"
  COMMAND "${CMAKE_COMMAND}" --install "${CMAKE_BINARY_DIR}" --component engine --prefix "${QV_DOCS_DIR}/stage"
          > "${QV_DOCS_DIR}/stage.log"
  COMMAND "${CMAKE_COMMAND}" "-DREADME=${CMAKE_SOURCE_DIR}/README.md" "-DOUT=${QV_DOCS_DIR}/pages"
          -P "${CMAKE_SOURCE_DIR}/cmake/DocsPages.cmake"
  # Every header's include line, and a link from each class to the task page of its area.
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${QV_DOCS_DIR}/notes"
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/docs/header-pages.py" "${QV_DOCS_DIR}/stage/include/Quorvane"
          "${CMAKE_SOURCE_DIR}/docs/pages" "${QV_DOCS_DIR}/notes/headers.dox"
  COMMAND "${QV_DOXYGEN}" "${QV_DOCS_DIR}/Doxyfile"
  # Its only message on standard error is that it writes no pages.
  COMMAND "${QV_DOXYGEN}" "${QV_DOCS_DIR}/Doxyfile-check" 2> "${QV_DOCS_DIR}/check.stderr"
  # Every public entity documented, and every row of the written class and namespace lists described.
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/docs/check-undocumented.py" "${QV_DOCS_DIR}/undocumented.log"
          "${QV_DOCS_DIR}/stage/include/Quorvane" "${QV_DOCS_DIR}/html"
  DEPENDS ${_qv_doc_inputs} "${CMAKE_SOURCE_DIR}/README.md" "${QV_DOCS_DIR}/Doxyfile" "${QV_DOCS_DIR}/Doxyfile-check"
          "${CMAKE_SOURCE_DIR}/cmake/DocsPages.cmake" "${CMAKE_SOURCE_DIR}/docs/check-undocumented.py"
          "${CMAKE_SOURCE_DIR}/docs/header-pages.py"
  WORKING_DIRECTORY "${QV_DOCS_DIR}"
  COMMENT "Writing the engine's reference documentation"
  VERBATIM)
add_custom_target(docs ALL DEPENDS "${QV_DOCS_DIR}/html/index.html")
# The staged install copies the libraries too.
add_dependencies(docs ${QV_ENGINE_LIBS} qv_engine_resources)
# The docs target stages this very component before the pages exist.
install(DIRECTORY "${QV_DOCS_DIR}/html/" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvane/html" COMPONENT engine
        OPTIONAL)
