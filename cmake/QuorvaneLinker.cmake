# quorvane_linker_option(OUT)
#
# The link option of the fastest linker the C++ compiler can use, for programs that link the
# engine's large static libraries: lld, else gold (the default GNU linker took 1.5 times as long to
# link the example game, 3 times on a busy machine), else none, the compiler's own. QUORVANE_LINKER (a cache entry) says which:
# AUTO (the default) takes the first that links, LLD or GOLD asks for that one (a configure error
# when it cannot link), DEFAULT keeps the compiler's own. The package applies it to whatever links
# Quorvane::quorvane; the engine's own tree to all its programs.
include_guard(GLOBAL)
include(CheckCXXSourceCompiles)

set(QUORVANE_LINKER AUTO CACHE STRING "The linker of programs linking the engine: AUTO, LLD, GOLD or DEFAULT")
set_property(CACHE QUORVANE_LINKER PROPERTY STRINGS AUTO LLD GOLD DEFAULT)

function(quorvane_linker_option out)
  string(TOUPPER "${QUORVANE_LINKER}" wanted)
  if(wanted STREQUAL "AUTO")
    set(candidates LLD GOLD)
  elseif(wanted MATCHES "^(LLD|GOLD)$")
    set(candidates ${wanted})
  elseif(wanted STREQUAL "DEFAULT")
    set(${out} "" PARENT_SCOPE)
    return()
  else()
    message(FATAL_ERROR "QUORVANE_LINKER is \"${QUORVANE_LINKER}\": use AUTO, LLD, GOLD or DEFAULT")
  endif()
  foreach(linker IN LISTS candidates)
    string(TOLOWER "${linker}" name)
    # Remembered per compiler: a build folder reconfigured with another finds out again.
    string(MAKE_C_IDENTIFIER "QUORVANE_LINKS_WITH_${name}_${CMAKE_CXX_COMPILER}" result)
    set(CMAKE_REQUIRED_LINK_OPTIONS "-fuse-ld=${name}")
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles("int main() { return 0; }" ${result})
    if(${result})
      set(${out} "-fuse-ld=${name}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  if(NOT wanted STREQUAL "AUTO")
    message(FATAL_ERROR "QUORVANE_LINKER is ${wanted}, but ${CMAKE_CXX_COMPILER} cannot link with -fuse-ld=${name}")
  endif()
  set(${out} "" PARENT_SCOPE)
endfunction()
