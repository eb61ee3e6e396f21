# A game built for players (QV_TEST_SWITCHES off) holds the names of the player's switches and of
# no other, so it reads no other: fails naming each name it holds that only test and benchmark
# builds read, and each player's name it lacks (a look that finds none would find nothing).
#   cmake -DPROGRAM=BINARY -DDATA=platform/system/switches.json -P cmake/SwitchNames.cmake
file(READ "${DATA}" json)
string(JSON count LENGTH "${json}")
math(EXPR last "${count} - 1")
file(STRINGS "${PROGRAM}" found REGEX "(KIT|QV|PAWRINDLE)_[A-Z0-9_]")
string(REGEX MATCHALL "(KIT|QV|PAWRINDLE)_[A-Z0-9_]+" held "${found}")
set(faults "")
foreach(i RANGE ${last})
  string(JSON name GET "${json}" ${i} name)
  string(JSON player GET "${json}" ${i} player)
  list(FIND held "${name}" at)
  if(player AND at LESS 0)
    string(APPEND faults "\n  ${name}, a player's switch, is not in it")
  elseif(NOT player AND at GREATER_EQUAL 0)
    string(APPEND faults "\n  ${name}, read only by test and benchmark builds, is in it")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${PROGRAM}:${faults}")
endif()
