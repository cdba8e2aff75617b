# Checks that every #include points down the layers, never up or sideways:
#   cmake -DROOT=<tree> [-DSTAMP=<file>] -P check_layers.cmake
# Prints one line per wrong-way include ("file:line: ...") and fails when there is any; writes
# STAMP when the tree is clean (the build uses it to run the check only after a change).
#
# A file belongs to the layer of the longest folder below that holds it. An include is looked
# up as the compiler does: beside the including file first, then below src/. Headers that are
# found in neither are outside libraries; the few that belong to one layer are listed below.

# layer folder           | layers its files may include (besides its own)
set(layer_rules
  "src/engine|"
  "src/platform|src/engine"
  "src/sdk|src/platform src/engine"
  "src/backend/headless|src/engine"
  "src/backend/sdl|src/engine"
  "src/game|src/sdk src/platform src/engine"
  "src/scenario|src/game src/sdk src/platform src/engine src/backend/headless src/backend/sdl"
  "src/app|src/scenario src/game src/sdk src/platform src/engine src/backend/headless src/backend/sdl"
  "tests/engine|src/engine"
  "tests/platform|src/platform src/engine tests/support"
  "tests/sdk|src/sdk src/platform src/engine"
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
      if(to AND NOT to IN_LIST allowed)
        list(APPEND problems "${file} includes \"${name}\" of ${to}, which ${layer} may not (it may: ${allowed_text})")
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
