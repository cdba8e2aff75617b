# Plants one include in a small tree per case and runs the layer check over it: a wrong-way
# include must fail the check and be named in its message, a downward one must pass. Inside
# the game: an area including scenes/ or an unlisted area, or core including an area, fails;
# a listed sideways call passes.
#   cmake -DCHECK=<check_layers.cmake> -DWORK=<scratch folder> -P layer_rules_test.cmake
cmake_minimum_required(VERSION 3.25)

# file that includes | the include line | "fail" or "pass"
set(cases
  "src/engine/probe.cpp|#include \"game/core/g.h\"|fail"
  "src/engine/probe.h|#include \"backend/sdl/s.h\"|fail"
  "src/engine/probe.cpp|#include <SDL2/SDL.h>|fail"
  "src/engine/probe.cpp|#include \"../game/core/g.h\"|fail"
  "src/engine/probe.cpp|#include \"platform/p.h\"|fail"
  "src/game/probe.cpp|#include \"backend/sdl/s.h\"|fail"
  "src/game/probe.cpp|#include <SDL.h>|fail"
  "src/platform/probe.cpp|#include \"game/core/g.h\"|fail"
  "src/sdk/probe.cpp|#include \"game/core/g.h\"|fail"
  "tests/engine/probe_test.cpp|#include \"game/core/g.h\"|fail"
  "src/game/match/probe.cpp|#include \"game/scenes/sc.h\"|fail"
  "src/game/core/probe.h|#include \"game/match/m.h\"|fail"
  "src/game/menu/probe.cpp|#include \"game/match/m.h\"|fail"
  "src/game/ads/probe.cpp|#include \"game/match/game_manager.h\"|fail"
  "src/game/extra/probe.cpp|#include \"game/match/m.h\"|fail"
  "src/game/match/probe.cpp|#include \"../scenes/sc.h\"|fail"
  "src/engine/probe.cpp|#include \"engine/e.h\"|pass"
  "src/game/probe.cpp|#include \"engine/e.h\"|pass"
  "src/game/match/probe.cpp|#include \"game/core/g.h\"|pass"
  "src/game/economy/probe.cpp|#include \"game/match/game_manager.h\"|pass"
  "src/game/scenes/probe.cpp|#include \"game/match/m.h\"|pass"
  "src/scenario/probe.cpp|#include \"game/scenes/sc.h\"|pass"
  "src/sdk/probe.cpp|#include \"platform/p.h\"|pass"
  "src/app/probe.cpp|#include \"backend/sdl/s.h\"|pass"
  "src/backend/sdl/probe.cpp|#include <SDL.h>|pass"
  "src/engine/probe.cpp|#include <vector>|pass"
)
set(headers src/engine/e.h src/game/core/g.h src/backend/sdl/s.h src/platform/p.h src/sdk/k.h src/game/scenes/sc.h
  src/game/match/m.h src/game/match/game_manager.h)

set(failures "")
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 want)
  set(tree ${WORK}/tree)
  file(REMOVE_RECURSE ${tree})
  foreach(h ${headers})
    file(WRITE ${tree}/${h} "#pragma once\n")
  endforeach()
  file(WRITE ${tree}/${file} "// probe\n${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(want STREQUAL "fail")
    string(FIND "${out}" "${file}" named)
    if(rc EQUAL 0 OR named EQUAL -1)
      list(APPEND failures "${file} with '${line}' passed or was not named:\n${out}")
    endif()
  elseif(NOT rc EQUAL 0)
    list(APPEND failures "${file} with '${line}' failed:\n${out}")
  endif()
endforeach()

if(failures)
  string(REPLACE ";" "\n" text "${failures}")
  message(FATAL_ERROR "${text}")
endif()
