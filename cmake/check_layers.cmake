# Checks that every #include points down the layers, never up or sideways:
#   cmake -DROOT=<tree> [-DSTAMP=<file>] -P check_layers.cmake
# Prints one line per wrong-way include ("file:line: ...") and fails when there is any; writes
# STAMP when the tree is clean (the build uses it to run the check only after a change).
#
# A file belongs to the layer of the longest folder below that holds it; a layer named in a
# list covers the folders below it too. An include is looked up as the compiler does: beside
# the including file first, then below src/. Headers that are found in neither are outside
# libraries; the few that belong to one layer are listed below.

# Inside src/game: core/ below the areas, the areas above it, scenes/ on top. An area includes
# core and the layers below the game; another area only through the calls listed in
# game_sideways_rules. Any other folder of src/game counts as src/game itself (core only).
set(game_areas ads audio economy makeup match menu promo screenshots startup)
set(game_below "src/game/core src/sdk src/platform src/engine")

# layer folder           | layers its files may include (besides its own)
set(layer_rules
  "src/engine|"
  "src/platform|src/engine"
  "src/sdk|src/platform src/engine"
  "src/backend/headless|src/engine"
  "src/backend/sdl|src/engine"
  "src/backend/web|src/backend/sdl src/engine"
  "src/game|${game_below}"
  "src/game/core|src/sdk src/platform src/engine"
  "src/game/scenes|src/game src/sdk src/platform src/engine"
  "src/scenario|src/game src/sdk src/platform src/engine src/backend/headless src/backend/sdl"
  "src/app|src/scenario src/game src/sdk src/platform src/engine src/backend/headless src/backend/sdl src/backend/web"
  "tests/engine|src/engine"
  "tests/platform|src/platform src/engine tests/support"
  "tests/sdk|src/sdk src/platform src/engine"
)
foreach(area ${game_areas})
  list(APPEND layer_rules "src/game/${area}|${game_below}")
endforeach()

# The sideways calls between areas that the game's design makes through the areas' singletons
# (docs/ARCHITECTURE.md lists them with their reasons):
# header                               | the only areas that may include it
set(game_sideways_rules
  "src/game/audio/audio_manager.h|economy match menu screenshots"
  "src/game/audio/music_controls.h|match menu"
  "src/game/ads/ads_inapp_manager.h|economy match menu"
  "src/game/economy/coin_wallet.h|match menu"
  "src/game/economy/content_button_script.h|match"
  "src/game/economy/popup_manager.h|menu screenshots"
  "src/game/economy/store_manager.h|ads menu"
  "src/game/makeup/ui_element_dragger.h|match"
  "src/game/match/game_manager.h|economy makeup"
  "src/game/match/match_scene_data.h|menu"
  "src/game/menu/main_menu_manager.h|ads"
  "src/game/promo/cross_promo.h|ads economy match menu startup"
  "src/game/screenshots/screenshot_files.h|match"
  "src/game/screenshots/screenshot_share.h|match"
)

# outside header (regular expression) | the only layer folders that may include it
set(library_rules
  "^SDL|src/backend/sdl"
  "^curl/|src/platform"
)

cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "check_layers: pass -DROOT=<source tree>")
endif()

set(layer_folders "")
foreach(rule ${layer_rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(APPEND layer_folders ${folder})
endforeach()
# Why: the longest folder must win (src/backend/sdl before a shorter prefix of it).
list(SORT layer_folders COMPARE STRING ORDER DESCENDING)

# Sets `out` to the layer folder holding `path` (relative to ROOT), or "" when none does.
function(layer_of path out)
  foreach(folder ${layer_folders})
    string(FIND "${path}/" "${folder}/" at)
    if(at EQUAL 0)
      set(${out} ${folder} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Sets `out` to TRUE when layer `to` is `layer` itself, or one of the folders listed after it
# in `allowed`, or lies below one of those.
function(covered to allowed out)
  list(POP_FRONT allowed own)
  if(to STREQUAL own)
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  foreach(a ${allowed})
    string(FIND "${to}/" "${a}/" at)
    if(at EQUAL 0)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Sets `out` to TRUE when the file of layer `layer` may include `target` as a listed sideways call.
function(sideways_allowed layer target out)
  set(${out} FALSE PARENT_SCOPE)
  foreach(rule ${game_sideways_rules})
    string(REPLACE "|" ";" parts "${rule}")
    list(GET parts 0 header)
    list(GET parts 1 areas)
    separate_arguments(areas)
    if(header STREQUAL target)
      foreach(area ${areas})
        if(layer STREQUAL "src/game/${area}")
          set(${out} TRUE PARENT_SCOPE)
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()

function(allowed_of layer out)
  foreach(rule ${layer_rules})
    string(REPLACE "|" ";" parts "${rule}")
    list(GET parts 0 folder)
    if(folder STREQUAL layer)
      list(LENGTH parts n)
      set(list "")
      if(n GREATER 1)
        list(GET parts 1 list)
        separate_arguments(list)
      endif()
      set(${out} ${layer} ${list} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

set(problems "")
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp)
foreach(file ${files})
  layer_of(${file} layer)
  if(NOT layer)
    continue()
  endif()
  allowed_of(${layer} allowed)
  string(JOIN ", " allowed_text ${allowed})
  get_filename_component(dir ${file} DIRECTORY)
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(name ${CMAKE_MATCH_1})
    set(target "")
    if(EXISTS ${ROOT}/${dir}/${name})
      file(REAL_PATH ${ROOT}/${dir}/${name} full)
      file(RELATIVE_PATH target ${ROOT} ${full})
    elseif(EXISTS ${ROOT}/src/${name})
      set(target src/${name})
    endif()
    if(target)
      layer_of(${target} to)
      if(to)
        covered(${to} "${allowed}" ok)
        if(NOT ok)
          sideways_allowed(${layer} ${target} ok)
        endif()
        if(NOT ok)
          list(APPEND problems "${file} includes \"${name}\" of ${to}, which ${layer} may not (it may: ${allowed_text})")
        endif()
      endif()
      continue()
    endif()
    foreach(rule ${library_rules})
      string(REPLACE "|" ";" parts "${rule}")
      list(GET parts 0 pattern)
      list(GET parts 1 owners)
      separate_arguments(owners)
      if(name MATCHES "${pattern}" AND NOT layer IN_LIST owners)
        list(APPEND problems "${file} includes <${name}>, which only ${owners} may include")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems count)
  string(REPLACE ";" "\n" text "${problems}")
  message(FATAL_ERROR "wrong-way includes (${count}):\n${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
