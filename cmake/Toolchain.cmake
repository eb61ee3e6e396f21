# Checks that the compiler can link what the build asks of it, so a missing runtime stops the
# configure step with one line naming the package instead of a linker error deep in the build.
include(CheckCXXSourceCompiles)

# The Debian package holding the sanitizer and fuzzer runtimes of the compiler in use.
function(qv_runtime_package out)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    string(REGEX MATCH "^[0-9]+" major "${CMAKE_CXX_COMPILER_VERSION}")
    set(${out} "libclang-rt-${major}-dev" PARENT_SCOPE)
  else()
    set(${out} "libasan8 and libubsan1" PARENT_SCOPE)
  endif()
endfunction()

function(qv_require_link flags source what)
  string(MAKE_C_IDENTIFIER "QV_LINKS_${flags}" result)
  set(CMAKE_REQUIRED_FLAGS "${flags}")
  set(CMAKE_REQUIRED_LINK_OPTIONS "${flags}")
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("${source}" ${result})
  if(NOT ${result})
    qv_runtime_package(package)
    # The leading space keeps the line whole in CMake's error output.
    message(FATAL_ERROR " ${CMAKE_CXX_COMPILER} cannot link a program with ${what}: install ${package} (tools/install-deps does)")
  endif()
endfunction()

# lld (or gold) links the sanitizer tree's large programs several times faster than the default
# linker; the package makes the same choice for a game (QUORVANE_LINKER).
include(${CMAKE_CURRENT_LIST_DIR}/QuorvaneLinker.cmake)
quorvane_linker_option(_qv_linker)
if(_qv_linker)
  add_link_options(${_qv_linker})
endif()
