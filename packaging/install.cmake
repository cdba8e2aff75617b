# Installing the game like a desktop application (cmake --install build --prefix P) and the
# Debian package (cpack in the build folder):
#   P/bin/dressup                          the game
#   P/share/dressup/                       its content (found from the program's own folder)
#   P/share/applications/, P/share/metainfo/, P/share/icons/hicolor/, P/share/man/man6/
include(GNUInstallDirs)
set(DRESSUP_APP_ID org.styleduel.dressup)
set(pkg ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS dressup RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Why: a fixed folder, not CMAKE_INSTALL_DATADIR: the program looks for ../share/dressup.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/dressup PATTERN README.md EXCLUDE)
install(FILES ${pkg}/${DRESSUP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg}/${DRESSUP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${pkg}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The man page is made from the program's own --help and --version.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(manpage ${CMAKE_BINARY_DIR}/dressup.6)
  add_custom_command(OUTPUT ${manpage}
    COMMAND ${HELP2MAN} --no-info --section=6 --name "fashion dress-up duel game"
            --include ${pkg}/dressup.h2m --output ${manpage} $<TARGET_FILE:dressup>
    DEPENDS dressup ${pkg}/dressup.h2m
    COMMENT "Writing the man page from dressup --help")
  add_custom_target(manpage ALL DEPENDS ${manpage})
  install(FILES ${manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(WARNING "help2man not found (Debian: apt-get install help2man): the install has no man page")
endif()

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
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fashion dress-up duel game")
set(CPACK_PACKAGE_DESCRIPTION "Dress and make up a model in one of four themes, then see her score against a rival's look.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links come from dpkg-shlibdeps (libSDL2 and its image and font
# libraries, the C++ runtime). The ones it opens only when a feature first needs them (sound:
# SDL_mixer, downloads: libcurl, scene bundles: libarchive) are named here, with xdg-utils for
# opening links and pictures and the DejaVu fonts of the labels.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libcurl4, libarchive13, xdg-utils, fonts-dejavu-core")
# Names in other writing systems (Devanagari and more: FreeSans; Chinese, Japanese, Korean: Droid
# fallback) are drawn from these when installed; without them those letters are left out.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-freefont-ttf, fonts-droid-fallback")
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(PREPEND CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libstdc++6, ")
endif()
include(CPack)
