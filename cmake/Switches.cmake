# The program's switches (platform::system::Switch) are rows of platform/system/switches.json, a list
# of objects: "name" (the variable), "player" (true: a player may need it on a driver or a machine,
# and every build reads it; false: only builds with QV_TEST_SWITCHES), "scope" (renderer, engine,
# platform or game), "default" (true or false) and "default_text" (as the documents say it), "read"
# ("once" or "each use") and "read_text", "values" (one or two [value, effect] pairs: "0", "1" or a
# mode of lower-case letters, and a sentence for the documents) and "test" (the ctest entry that
# runs with it changed). The player's rows come first, so that a row's place is the same in every
# build. tools/gen reads the same file for the manual page and docs/renderer.md.
#
# qv_switch_table(DIR EVERY_ROW) writes DIR/platform/system/SwitchTable.h, the names in the rows'
# order, which Switch::named looks up as it compiles, and DIR/SwitchRows.cpp, the rows: with
# EVERY_ROW off, a row no player needs keeps its default and holds no name, so such a build neither
# reads its variable nor holds its name.
set(QV_SWITCH_DATA "${CMAKE_SOURCE_DIR}/platform/system/switches.json")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${QV_SWITCH_DATA}")

function(_qv_switch_field out json row field)
  string(JSON value ERROR_VARIABLE error GET "${json}" ${row} ${field})
  if(error)
    message(FATAL_ERROR "${QV_SWITCH_DATA}: row ${row} has no ${field}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(_qv_cxx_bool out value)
  if(value)
    set(${out} true PARENT_SCOPE)
  else()
    set(${out} false PARENT_SCOPE)
  endif()
endfunction()

function(qv_switch_table dir every_row)
  file(READ "${QV_SWITCH_DATA}" json)
  string(JSON count ERROR_VARIABLE error LENGTH "${json}")
  if(error OR count EQUAL 0)
    message(FATAL_ERROR "${QV_SWITCH_DATA}: not a list of switches: ${error}")
  endif()
  math(EXPR last "${count} - 1")
  set(names "")
  set(rows "")
  set(players 0)
  foreach(i RANGE ${last})
    _qv_switch_field(name "${json}" ${i} name)
    _qv_switch_field(player "${json}" ${i} player)
    _qv_switch_field(scope "${json}" ${i} scope)
    _qv_switch_field(by_default "${json}" ${i} default)
    _qv_switch_field(default_text "${json}" ${i} default_text)
    _qv_switch_field(read "${json}" ${i} read)
    _qv_switch_field(test "${json}" ${i} test)
    string(JSON value_count ERROR_VARIABLE error LENGTH "${json}" ${i} values)
    set(where "${QV_SWITCH_DATA}: ${name}")
    if(NOT name MATCHES "^(KIT|QV|PAWRINDLE)_[A-Z0-9_]+$")
      message(FATAL_ERROR "${where}: a name is KIT_, QV_ or PAWRINDLE_ and capitals, digits and _")
    endif()
    if(NOT scope MATCHES "^(renderer|engine|platform|game)$")
      message(FATAL_ERROR "${where}: the scope is renderer, engine, platform or game, not \"${scope}\"")
    endif()
    if(NOT read MATCHES "^(once|each use)$")
      message(FATAL_ERROR "${where}: read is \"once\" or \"each use\", not \"${read}\"")
    endif()
    if(error OR NOT value_count MATCHES "^[12]$")
      message(FATAL_ERROR "${where}: one or two values, each [value, effect]")
    endif()
    if(player)
      if(NOT players EQUAL i)
        message(FATAL_ERROR "${where}: the player's rows come first")
      endif()
      math(EXPR players "${players} + 1")
    endif()
    set(values "")
    math(EXPR last_value "${value_count} - 1")
    foreach(v RANGE ${last_value})
      string(JSON value GET "${json}" ${i} values ${v} 0)
      string(JSON effect ERROR_VARIABLE error GET "${json}" ${i} values ${v} 1)
      if(error OR effect STREQUAL "" OR NOT value MATCHES "^(0|1|[a-z]+)$" OR (v EQUAL 0 AND NOT value MATCHES "^[01]$"))
        message(FATAL_ERROR "${where}: the first value is \"0\" or \"1\", a second may be a mode; each has its effect")
      endif()
      list(APPEND values "\"${value}\"")
    endforeach()
    list(JOIN values ", " values)
    string(REPLACE "\\" "\\\\" default_text "${default_text}")
    string(REPLACE "\"" "\\\"" default_text "${default_text}")
    if(read STREQUAL "once")
      set(read "Switch::Read::Once")
    else()
      set(read "Switch::Read::EachUse")
    endif()
    _qv_cxx_bool(by_default ${by_default})
    string(APPEND names "    \"${name}\",\n")
    if(player OR every_row)
      _qv_cxx_bool(player ${player})
      string(APPEND rows "    {\"${name}\", ${player}, \"${scope}\", ${by_default}, \"${default_text}\", ${read}, {${values}}},\n")
    else()
      string(APPEND rows "    {{}, false, {}, ${by_default}, {}, ${read}, {}},  // not read by this build\n")
    endif()
  endforeach()
  if(every_row)
    set(read_rows ${count})
  else()
    set(read_rows ${players})
  endif()
  set(made "// Made by cmake/Switches.cmake from platform/system/switches.json: change it there.")
  file(CONFIGURE OUTPUT "${dir}/platform/system/SwitchTable.h" CONTENT "${made}
#pragma once

#include <string_view>

/// The variables of the program's switches (platform::system::Switch), in the order of their rows.
namespace platform::system::switches {

/// Each row's variable, for Switch::named to find its row as it compiles.
inline constexpr std::string_view names[] = {
${names}};

}  // namespace platform::system::switches
" @ONLY)
  file(CONFIGURE OUTPUT "${dir}/SwitchRows.cpp" CONTENT "${made}
#include \"platform/system/Switch.h\"

namespace platform::system::switches {

constinit Switch rows[std::size(names)] = {
${rows}};
const std::size_t readRows = ${read_rows};

}  // namespace platform::system::switches
" @ONLY)
endfunction()

# Every row where tests or benchmarks are built (they run each switch both ways), or where asked
# for; a game built for players reads only theirs.
option(QV_TEST_SWITCHES "Read every switch of platform/system/switches.json, not only the player's (on with QV_TESTS or QV_BENCH)" OFF)
if(QV_TESTS OR QV_BENCH)
  set(QV_TEST_SWITCHES ON)
endif()
set(QV_SWITCH_DIR "${CMAKE_BINARY_DIR}/generated/switches")
qv_switch_table("${QV_SWITCH_DIR}" ${QV_TEST_SWITCHES})
