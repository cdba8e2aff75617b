# The web build: emscripten (emcmake), with the libraries of scripts/web/libraries.sh found
# through CMAKE_PREFIX_PATH / CMAKE_FIND_ROOT_PATH. DRESSUP_WEB_TARGET says what the program
# is for: "node" (the headless command line on the real file system) or "browser" (the page).
set(DRESSUP_WEB_TARGET "node" CACHE STRING "node or browser")
set_property(CACHE DRESSUP_WEB_TARGET PROPERTY STRINGS node browser)
set(DRESSUP_BENCH OFF CACHE BOOL "" FORCE)

# Why: libc++ 13 lacks a few C++20 pieces the game uses; one header fills them in for every file.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/src/engine/compat/include)
add_compile_options(-include ${CMAKE_SOURCE_DIR}/src/engine/compat/libcxx13.h -Wno-deprecated-experimental-coroutine)
# Why: emscripten leaves C++ exceptions uncaught unless asked; the game catches the ones that
# bad files raise (JSON parsing) and plays on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The desktop files that a web/ file replaces (relative to src/).
set(dressup_web_replaced
  engine/shared_library.cpp   # engine/web: the linked-in libraries' tables
  engine/program_dir.cpp      # engine/web: the script's folder (node) or the site's root
  platform/curl_http_client.cpp
  platform/default_services.cpp)
function(dressup_web_sources var)
  set(srcs ${${var}})
  foreach(f ${dressup_web_replaced})
    list(REMOVE_ITEM srcs ${CMAKE_SOURCE_DIR}/src/${f})
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "^${dressup_src_regex}/(.*/)?web/[^/]*_table\\.cpp$")  # linked into the programs instead
  if(DRESSUP_WEB_TARGET STREQUAL "node")
    list(FILTER srcs EXCLUDE REGEX "^${dressup_src_regex}/backend/web/")  # the page's own
  endif()
  set(${var} ${srcs} PARENT_SCOPE)
endfunction()

# pkg-config looks only at the prefix's own packages (the text shaping libraries).
list(GET CMAKE_FIND_ROOT_PATH 0 dressup_web_prefix)
set(ENV{PKG_CONFIG_LIBDIR} "${dressup_web_prefix}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)

add_library(LibArchive::LibArchive STATIC IMPORTED)
find_library(dressup_libarchive archive REQUIRED)
find_library(dressup_zlib z REQUIRED)
set_target_properties(LibArchive::LibArchive PROPERTIES IMPORTED_LOCATION ${dressup_libarchive}
  INTERFACE_LINK_LIBRARIES ${dressup_zlib})
find_path(LIBARCHIVE_INCLUDE_DIRS archive.h REQUIRED)
find_package(Vorbis CONFIG QUIET)
find_library(dressup_vorbisfile vorbisfile REQUIRED)
find_library(dressup_vorbis vorbis REQUIRED)
find_library(dressup_ogg ogg REQUIRED)
set(dressup_sound_codecs ${dressup_vorbisfile} ${dressup_vorbis} ${dressup_ogg})

# Link options of a program of the web build (the game and the test programs).
function(dressup_web_program target)
  target_link_options(${target} PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
    -sFORCE_FILESYSTEM=1 -sFETCH=1 "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','UTF8ToString']"
    "-sEXPORTED_FUNCTIONS=['_main','_free']")
  # The page's side of the web-only code: every .js in a web/ folder is a JS library.
  file(GLOB_RECURSE js_libraries CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.js)
  list(FILTER js_libraries INCLUDE REGEX "^${dressup_src_regex}/(.*/)?web/[^/]*\\.js$")
  foreach(js ${js_libraries})
    target_link_options(${target} PRIVATE "SHELL:--js-library ${js}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${js})
  endforeach()
  if(DRESSUP_WEB_TARGET STREQUAL "node")
    # Why: scripts, data folders and content are the machine's own files, as for the desktop build.
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
  else()
    # The page (web/index.html) makes Module, mounts the data folder and loads the content.
    # Why the list file: CMake would mangle the '$' of the names SDL's audio needs.
    file(WRITE ${CMAKE_BINARY_DIR}/library_funcs.json "[\"$autoResumeAudioContext\",\"$dynCall\"]")
    target_link_options(${target} PRIVATE -sENVIRONMENT=web -lidbfs.js
      -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.json)
  endif()
endfunction()

# After the layers and the game program are defined: what the web build links in instead of
# opening at first use, its tables of those libraries, and the program's options.
function(dressup_web_programs)
  target_link_libraries(backend_sdl PRIVATE SDL2_mixer::SDL2_mixer-static ${dressup_sound_codecs})
  target_link_libraries(game PRIVATE LibArchive::LibArchive)
  file(GLOB_RECURSE tables CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*_table.cpp)
  list(FILTER tables INCLUDE REGEX "^${dressup_src_regex}/(.*/)?web/[^/]*_table\\.cpp$")
  add_library(web_tables OBJECT ${tables})
  target_include_directories(web_tables PRIVATE ${CMAKE_SOURCE_DIR}/src ${LIBARCHIVE_INCLUDE_DIRS})
  target_link_libraries(web_tables PRIVATE SDL2::SDL2-static SDL2_mixer::SDL2_mixer-static)
  target_link_libraries(dressup PRIVATE web_tables)
  if(DRESSUP_WEB_TARGET STREQUAL "browser")
    # The page's platform, and the app's frame loop and window made for the page.
    dressup_layer(backend_web backend/web)
    target_link_libraries(backend_web PUBLIC backend_sdl engine PRIVATE SDL2::SDL2)
    file(GLOB app_web CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
    get_target_property(app_sources app SOURCES)
    foreach(f ${app_web})
      get_filename_component(name ${f} NAME)
      list(REMOVE_ITEM app_sources ${CMAKE_SOURCE_DIR}/src/app/${name})
    endforeach()
    set_property(TARGET app PROPERTY SOURCES ${app_sources} ${app_web})
    target_link_libraries(app PUBLIC backend_web)
  endif()
  dressup_web_program(dressup)
  if(DRESSUP_WEB_TARGET STREQUAL "node")
    add_subdirectory(${CMAKE_SOURCE_DIR}/tests/web ${CMAKE_BINARY_DIR}/tests)
  endif()
endfunction()

# The static packages name their targets *-static; the game's CMake names the plain ones.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
foreach(pair "SDL2::SDL2|SDL2::SDL2-static" "SDL2_image::SDL2_image|SDL2_image::SDL2_image-static"
             "SDL2_ttf::SDL2_ttf|SDL2_ttf::SDL2_ttf-static" "SDL2_mixer::SDL2_mixer|SDL2_mixer::SDL2_mixer-static")
  string(REPLACE "|" ";" names "${pair}")
  list(GET names 0 plain)
  list(GET names 1 static)
  if(NOT TARGET ${plain})
    add_library(${plain} INTERFACE IMPORTED)
    set_target_properties(${plain} PROPERTIES INTERFACE_LINK_LIBRARIES ${static})
  endif()
endforeach()
