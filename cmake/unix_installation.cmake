# What a Unix prefix gets beside the programs and the demo world: the man
# pages, the documents, the desktop entry with its icons; and the Debian
# package made from that, in the shape Debian's policy (and lintian) asks for.

# Compressed as Debian wants them, without a time stamp, so that two builds
# give the same bytes.
set(THARN_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
set(THARN_GZIPPED "")
foreach(source man/tharnwold-edit.1 man/tharnwold.1 packaging/changelog)
  get_filename_component(name ${source} NAME)
  set(gzipped ${THARN_PACKAGING_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${THARN_PACKAGING_DIR}
    COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/${source} ${gzipped}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source}
    COMMENT "Compressing ${name}" VERBATIM)
  list(APPEND THARN_GZIPPED ${gzipped})
endforeach()
add_custom_target(compressed-documents ALL DEPENDS ${THARN_GZIPPED})

# A licence's text as the body of a DEP-5 paragraph: each line indented,
# blank lines as " .", no blank lines at the end.
function(tharn_dep5_text text out)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The machine-readable copyright file: its header, then the licence's text
# from LICENSE, as a DEP-5 paragraph. LICENSE is "MIT License", a blank line,
# the copyright notice, a blank line and the text.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" notice "${licence}")
set(THARN_COPYRIGHT "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" text "${licence}")
tharn_dep5_text("${text}" text)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${THARN_PACKAGING_DIR}/copyright.head @ONLY)
file(READ ${THARN_PACKAGING_DIR}/copyright.head copyright)
file(WRITE ${THARN_PACKAGING_DIR}/copyright "${copyright} ${text}\n")
# SDL, linked into the editor: its own paragraph, its notice and zlib licence
# from its LICENSE.txt (the notice, a blank line, the text).
if(THARN_SDL2_STATIC AND THARN_SDL2_LICENSE)
  file(READ ${THARN_SDL2_LICENSE} sdl_licence)
  string(REGEX REPLACE "[ \t]+\n" "\n" sdl_licence "${sdl_licence}")
  string(REGEX MATCH "^Copyright \\(C\\) ([^\n]*)" notice "${sdl_licence}")
  set(sdl_notice "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "^[^\n]*\n\n" "" sdl_text "${sdl_licence}")
  tharn_dep5_text("${sdl_text}" sdl_text)
  file(APPEND ${THARN_PACKAGING_DIR}/copyright "
Files: SDL2-${THARN_SDL2_VERSION}/*
Copyright: ${sdl_notice}
Comment: SDL's source release, linked into tharnwold-edit.
License: Zlib
 ${sdl_text}
")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)

list(GET THARN_GZIPPED 0 man_editor)
list(GET THARN_GZIPPED 1 man_cli)
list(GET THARN_GZIPPED 2 changelog)
install(FILES ${man_editor} ${man_cli} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md ${THARN_PACKAGING_DIR}/copyright ${changelog}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tharnwold-edit)
install(FILES packaging/tharnwold-edit.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The types of file the desktop entry opens, for shared-mime-info.
install(FILES packaging/tharnwold-edit-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME tharnwold-edit.xml)
foreach(size ${THARN_ICON_SIZES})
  install(FILES ${THARN_ICON_DIR}/tharnwold-edit-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tharnwold-edit.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tharnwold-edit)
set(CPACK_PACKAGE_VENDOR "The tharnwold-edit authors")
set(CPACK_PACKAGE_CONTACT "The tharnwold-edit authors <tharnwold-edit@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "map editor for the world of THARNWOLD, the ZX Spectrum strategy game")
# The long description below the summary, in lines of at most 80 characters,
# as the control file wants them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A full-screen map editor for the world of THARNWOLD, worked with the
original's keys and with the mouse. It loads the world from a 48K .SNA
snapshot or from the game's PC executable, edits terrain, objects, domains,
keeps and citadels, and saves into a copy of a template file, converting
maps between the Spectrum and the PC version. The window fills the desktop
at any scale with sharp pixels, and full screen works with or without a
window manager. A demo world comes with it (tharnwold-edit --demo), and the
tharnwold command converts, draws, lists and compares worlds in scripts.
F5 plays the world being edited in Fuse or DOSBox.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libspectrum is loaded only for a .z80 or .szx, so the shared library
# dependencies do not list it; without it those files are refused with the
# reason. Debian names its package after the soname: libspectrum.so.8 is in
# libspectrum8.
if(THARN_LIBSPECTRUM_SONAME MATCHES "^libspectrum\\.so\\.([0-9]+)$")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libspectrum${CMAKE_MATCH_1}")
endif()
# SDL linked in loads the window system's libraries when it opens the
# window, so the shared library dependencies do not list them: Xlib and its
# shared memory extension it cannot draw without; the rest of X11's, and
# Wayland's, it does without (no cursor themes, no screen saver held off, or
# no Wayland driver, where XWayland stands in).
if(THARN_SDL2_STATIC)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6")
  set(recommends "libxcursor1, libxi6, libxfixes3, libxrandr2, libxss1, libwayland-client0, libwayland-cursor0, libwayland-egl1, libxkbcommon0, libdecor-0-0, libegl1")
  if(CPACK_DEBIAN_PACKAGE_RECOMMENDS)
    set(recommends "${CPACK_DEBIAN_PACKAGE_RECOMMENDS}, ${recommends}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${recommends}")
endif()
# F5 plays the world in these emulators when they are there.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fuse-emulator-sdl | fuse-emulator-gtk, opense-basic, dosbox")
set(CPACK_STRIP_FILES ON)
include(CPack)
