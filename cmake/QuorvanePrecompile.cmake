# quorvane_precompile_headers(TARGET [REUSE_FROM OTHER])
#
# Reads the engine's headers once for all of TARGET's C++ files, as a precompiled header of
# quorvane/Quorvane.h: every file of the target then starts with them read, so touching a game's
# file rebuilds it in a fraction of the time its includes would take (they need not change: what a
# file includes by name is read already). With REUSE_FROM, TARGET takes the precompiled header of
# OTHER, which was made by this function and is built with the same flags (a game's tests beside the
# game), instead of making its own. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without, which shows
# a file that leans on the precompiled header instead of including what it names.
#
# Example:
#   add_executable(mygame Main.cpp Game.cpp)
#   target_link_libraries(mygame PRIVATE Quorvane::quorvane)
#   quorvane_precompile_headers(mygame)
include_guard(GLOBAL)

function(quorvane_precompile_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "REUSE_FROM" "")
  set(where "quorvane_precompile_headers(${target})")
  if(NOT TARGET ${target})
    message(FATAL_ERROR "${where}: there is no target ${target}")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${where}: unexpected arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(arg_REUSE_FROM)
    if(NOT TARGET ${arg_REUSE_FROM})
      message(FATAL_ERROR "${where}: there is no target ${arg_REUSE_FROM} to take the header from")
    endif()
    target_precompile_headers(${target} REUSE_FROM ${arg_REUSE_FROM})
  else()
    target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:<quorvane/Quorvane.h>>")
  endif()
endfunction()
