# Debian's hardening flags for the game's own code (the program and its layer libraries), taken
# from dpkg-buildflags with every hardening feature on: the stack protector, FORTIFY_SOURCE with
# format checks, and RELRO with immediate binding (BIND_NOW). PIE is the compiler's default on
# Debian. Its optimisation, debug and path-mapping flags are left to the build type.
# Why not for sanitizer or Debug builds, tests, benchmarks and fuzzers: they are built without
# optimisation, where FORTIFY_SOURCE does not work (glibc warns), or instrumented otherwise.
option(DRESSUP_HARDEN "Build the game with Debian's hardening flags (needs dpkg-buildflags)" ON)
set(DRESSUP_HARDEN_COMPILE "")
set(DRESSUP_HARDEN_LINK "")
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DRESSUP_HARDEN AND DPKG_BUILDFLAGS AND NOT DRESSUP_SANITIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
      continue()
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
    if(kind STREQUAL "LDFLAGS")
      list(APPEND DRESSUP_HARDEN_LINK ${flags})
    else()
      list(APPEND DRESSUP_HARDEN_COMPILE ${flags})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES DRESSUP_HARDEN_COMPILE)
  message(STATUS "Hardening the game with: ${DRESSUP_HARDEN_COMPILE} ${DRESSUP_HARDEN_LINK}")
endif()

# Gives `target` the hardening flags (nothing when hardening is off).
function(dressup_harden target)
  target_compile_options(${target} PRIVATE ${DRESSUP_HARDEN_COMPILE})
  target_link_options(${target} PRIVATE ${DRESSUP_HARDEN_LINK})
endfunction()
