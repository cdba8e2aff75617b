# Installing the game like a desktop application (cmake --install build --prefix P) and the
# Debian package (cpack in the build folder):
#   P/bin/dressup                          the game (/usr/games/dressup in the Debian package)
#   P/share/dressup/                       its content (found from the program's own folder)
#   P/share/applications/, P/share/metainfo/, P/share/icons/hicolor/
#   P/share/man/man6/dressup.6.gz          the man page, made from --help
#   P/share/doc/dressup/                   copyright and changelog
include(GNUInstallDirs)
set(DRESSUP_APP_ID org.styleduel.dressup)
set(pkg ${CMAKE_CURRENT_LIST_DIR})

# The man page is made from the program's own --help and --version; it and the changelog are
# installed gzipped (gzip -n: no time stamp, so the same sources give the same files).
find_program(HELP2MAN help2man)
find_program(GZIP gzip REQUIRED)
set(built_docs "")
if(HELP2MAN)
  set(manpage ${CMAKE_BINARY_DIR}/dressup.6)
  add_custom_command(OUTPUT ${manpage}.gz
    COMMAND ${HELP2MAN} --no-info --section=6 --name "fashion dress-up duel game"
            --include ${pkg}/dressup.h2m --output ${manpage} $<TARGET_FILE:dressup>
    COMMAND ${GZIP} -n -9 -f ${manpage}
    DEPENDS dressup ${pkg}/dressup.h2m
    COMMENT "Writing the man page from dressup --help")
  list(APPEND built_docs ${manpage}.gz)
else()
  message(WARNING "help2man not found (Debian: apt-get install help2man): the install has no man page")
endif()
configure_file(${pkg}/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND ${GZIP} -n -9 -c ${CMAKE_BINARY_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/changelog)
list(APPEND built_docs ${CMAKE_BINARY_DIR}/changelog.gz)
# Why a target of its own: scripts/play.sh builds only the program and what install needs.
add_custom_target(install_docs ALL DEPENDS ${built_docs})

# Why first: an install from a build that lacks a file stops before it copies anything, so a
# half install never happens; it says what to build.
string(REPLACE ";" "\" \"" quoted_docs "${built_docs}")
install(CODE "
  foreach(f \"$<TARGET_FILE:dressup>\" \"${quoted_docs}\")
    if(NOT EXISTS \"\${f}\")
      message(FATAL_ERROR \"\${f} is not built yet, nothing was installed: first run cmake --build ${CMAKE_BINARY_DIR}\")
    endif()
  endforeach()")

# Why two rules: Debian keeps games in /usr/games; a prefix install keeps the usual bin/. The
# program finds its content from either (../share/dressup).
install(TARGETS dressup RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT prefix)
install(TARGETS dressup RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
# Why: Debian strips the compiler's notes (.comment) from shipped programs as well.
find_program(OBJCOPY objcopy)
if(OBJCOPY)
  install(CODE "execute_process(COMMAND ${OBJCOPY} --remove-section=.comment \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/dressup\")"
          COMPONENT debian EXCLUDE_FROM_ALL)
endif()
# Why: a fixed folder, not CMAKE_INSTALL_DATADIR: the program looks for ../share/dressup.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/dressup PATTERN README.md EXCLUDE)
install(FILES ${pkg}/${DRESSUP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg}/${DRESSUP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${pkg}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
if(HELP2MAN)
  install(FILES ${manpage}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
install(FILES ${pkg}/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${pkg}/lintian-overrides DESTINATION share/lintian/overrides RENAME dressup
        COMPONENT debian EXCLUDE_FROM_ALL)

# The desktop entry and the AppStream metadata are checked when the validators are installed.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  add_test(NAME Packaging.DesktopEntryIsValid COMMAND ${DESKTOP_FILE_VALIDATE} ${pkg}/${DRESSUP_APP_ID}.desktop)
  set_tests_properties(Packaging.DesktopEntryIsValid PROPERTIES FAIL_REGULAR_EXPRESSION "error|warning")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  add_test(NAME Packaging.AppStreamMetadataIsValid
           COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${pkg}/${DRESSUP_APP_ID}.metainfo.xml)
endif()

set(CPACK_PACKAGE_NAME dressup)
set(CPACK_PACKAGE_VENDOR "The Style Duel team")
set(CPACK_PACKAGE_CONTACT "The Style Duel team <team@styleduel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fashion dress-up duel game")
set(CPACK_PACKAGE_DESCRIPTION "\
Style Duel is a fashion game for one player. Make a profile, pick one of four
themes and get matched with a rival; dress a model with dresses, hair, shoes,
bags and jewellery, make her up by dragging lipstick, blush and mascara onto
her face, then see both looks scored against the match's win score.
.
Coins won in matches unlock new items, and photos of a look go to the game's
gallery. Without a display the game plays a short headless demo.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# One package of every component but the prefix install's bin/ copy of the program.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)
# The libraries the program links come from dpkg-shlibdeps (libSDL2 and its image and font
# libraries, HarfBuzz, FriBidi, the C++ runtime). The ones it opens only when a feature first
# needs them (sound: SDL_mixer, downloads: libcurl, scene bundles: libarchive) are named here,
# with xdg-utils for opening links and pictures and the DejaVu fonts of the labels.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libcurl4, libarchive13, xdg-utils, fonts-dejavu-core")
# Names in other writing systems (Devanagari and more: FreeSans; Chinese, Japanese, Korean: Droid
# fallback) and emoji (in colour from Noto Color Emoji, else in the label's colour from Symbola)
# are drawn from these when installed; without them such a character shows as an empty box.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-freefont-ttf, fonts-droid-fallback, fonts-noto-color-emoji | fonts-symbola")
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(PREPEND CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, zlib1g, libstdc++6, ")
endif()
include(CPack)
