# The page's player, in player/ of the site: a ZX Spectrum 48K in a
# WebAssembly module of its own (zx-player.wasm, from the chips emulator
# headers), the script and style that run it, and a free 48K ROM with its
# licence. The page fetches them only when it first plays a world, and the
# service worker keeps them once fetched; they are not among the files it
# fetches at its start.
#
# Sets THARN_SITE_LAZY (those files, relative to the site) and
# THARN_SITE_LAZY_DEPENDS (what makes them), both empty when the player is
# left out: with THARN_WEB_PLAYER off, or for want of the ROM. THARN_NO_PLAYER
# then says why, for the page (cmake/web_site.cmake) and the build's output.
option(THARN_WEB_PLAYER "Build the page's ZX Spectrum player, from the chips headers (cmake/third_party.cmake)" ON)
set(THARN_PLAYER_ROM /usr/share/spectrum-roms/opense.rom
    CACHE FILEPATH "The 48K ROM the page's player runs when the folder has no 48.rom (Debian's opense-basic)")
set(THARN_PLAYER_ROM_LICENCE /usr/share/doc/opense-basic/copyright
    CACHE FILEPATH "The licence of THARN_PLAYER_ROM, put beside it in the site")
set(THARN_SITE_LAZY)
set(THARN_SITE_LAZY_DEPENDS)
set(THARN_NO_PLAYER)

if(NOT THARN_WEB_PLAYER)
  set(THARN_NO_PLAYER "THARN_WEB_PLAYER is OFF")
else()
  set(missing)
  foreach(needed "${THARN_PLAYER_ROM}" "${THARN_PLAYER_ROM_LICENCE}")
    if(NOT EXISTS "${needed}")
      list(APPEND missing "${needed}")
    endif()
  endforeach()
  if(missing)
    string(REPLACE ";" ", " missing "${missing}")
    set(THARN_NO_PLAYER "${missing} not found (Debian's opense-basic)")
  endif()
endif()
if(THARN_NO_PLAYER)
  message(WARNING "The web page is built without its player: ${THARN_NO_PLAYER}")
  return()
endif()
tharn_fetch(chips "-DTHARN_WEB_PLAYER=OFF builds the page without its player")

enable_language(C)
set(player_source ${PROJECT_SOURCE_DIR}/src/hosts/web/player)
set(player_site ${THARN_SITE_DIR}/player)
# No entry point and no JavaScript runtime: play.js instantiates the module
# itself. Its memory is fixed: the machine and its picture fit with room to spare.
add_executable(zx-player ${player_source}/zx_player.c)
target_include_directories(zx-player SYSTEM PRIVATE "${THARN_CHIPS_SOURCE}")
set_target_properties(zx-player PROPERTIES C_STANDARD 11 C_STANDARD_REQUIRED ON SUFFIX .wasm
  RUNTIME_OUTPUT_DIRECTORY ${player_site})
target_compile_options(zx-player PRIVATE -O2)
target_link_options(zx-player PRIVATE --no-entry -sSTANDALONE_WASM -sTOTAL_STACK=65536 -sINITIAL_MEMORY=2097152)

set(copies)
foreach(pair "play.js:${player_source}/play.js" "play.css:${player_source}/play.css"
        "opense.rom:${THARN_PLAYER_ROM}" "opense-rom-licence.txt:${THARN_PLAYER_ROM_LICENCE}")
  string(REGEX MATCH "^[^:]+" name "${pair}")
  string(REGEX REPLACE "^[^:]+:" "" from "${pair}")
  add_custom_command(OUTPUT ${player_site}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${from} ${player_site}/${name}
    DEPENDS ${from})
  list(APPEND copies ${player_site}/${name})
endforeach()
set(THARN_SITE_LAZY player/play.js player/play.css player/zx-player.wasm player/opense.rom
  player/opense-rom-licence.txt)
set(THARN_SITE_LAZY_DEPENDS ${copies} zx-player)
