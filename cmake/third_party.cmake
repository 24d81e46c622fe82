# The sources of other projects that the build takes, each pinned: where it
# comes from, and the hash it must have. They are fetched (FetchContent) at
# the first configuration that needs them, into _deps/ of the build tree:
#
#   sdl2   SDL's source release, built statically for the window on Linux
#          and Windows (cmake/sdl2_static.cmake)
#   chips  the chips emulator headers, the page's ZX Spectrum player
#          (cmake/web_player.cmake)
#
# Where the folder THARN_THIRD_PARTY_DIR (../shared/third_party beside the
# project) holds a copy, the copy is taken instead, and the build needs no
# network. FETCHCONTENT_SOURCE_DIR_SDL2 and FETCHCONTENT_SOURCE_DIR_CHIPS, as
# FetchContent knows them, point the build at unpacked trees of one's own.
# Neither is added to this build: SOURCE_SUBDIR names a folder neither has,
# so FetchContent_MakeAvailable only unpacks them.
include(FetchContent)
set(THARN_THIRD_PARTY_DIR "${PROJECT_SOURCE_DIR}/../shared/third_party"
    CACHE PATH "A folder with copies of the third-party sources, taken instead of downloading them")

set(THARN_SDL2_VERSION 2.32.10)
set(THARN_SDL2_SHA256 8087bad3d8ad2f1afbc8f53152b3e0a480ab4303acb4cb998cbca5a69a7581a0)
set(THARN_SDL2_URL
  "https://github.com/libsdl-org/SDL/releases/download/release-${THARN_SDL2_VERSION}/SDL2-${THARN_SDL2_VERSION}.tar.gz")
set(THARN_SDL2_ARCHIVE "${THARN_THIRD_PARTY_DIR}/SDL2-${THARN_SDL2_VERSION}.tar.gz"
    CACHE FILEPATH "A copy of SDL's source release, taken instead of downloading it")
if(EXISTS "${THARN_SDL2_ARCHIVE}")
  set(THARN_SDL2_FROM "${THARN_SDL2_ARCHIVE}")
  # The copy's folder lists its hash beside it: it must be the one pinned here.
  if(EXISTS "${THARN_SDL2_ARCHIVE}.sha256")
    file(READ "${THARN_SDL2_ARCHIVE}.sha256" listed)
    string(REGEX MATCH "^[0-9a-f]+" listed "${listed}")
    if(NOT listed STREQUAL THARN_SDL2_SHA256)
      message(FATAL_ERROR "${THARN_SDL2_ARCHIVE}.sha256 lists ${listed}, not ${THARN_SDL2_SHA256}")
    endif()
  endif()
else()
  set(THARN_SDL2_FROM "${THARN_SDL2_URL}")
endif()
FetchContent_Declare(sdl2 URL "${THARN_SDL2_FROM}" URL_HASH SHA256=${THARN_SDL2_SHA256}
  SOURCE_SUBDIR built-apart)

# chips has no releases: the archive GitHub makes of one commit. That
# archive's own SHA-256 is not pinned (GitHub packs it on demand, and no copy
# of it was at hand); the commit is in its address, and each file the player
# is made of is checked against its SHA-256 below (THARN_CHIPS_FILES), in the
# download and in a copy alike.
set(THARN_CHIPS_COMMIT 80edacd60ca5dacd3a5bef73200ff407b8e8fea2)
set(THARN_CHIPS_URL "https://github.com/floooh/chips/archive/${THARN_CHIPS_COMMIT}.tar.gz")
set(THARN_CHIPS_FILES
  "LICENSE=0c692ece632a8ec6d2a566c9234fdabda655644e6abc70027da9ff7c35e48634"
  "chips/ay38910.h=17d88a078d197f8fcfa9b3db5881aba01a6e861f0ac1c477045eb3eca4a4afb8"
  "chips/beeper.h=bf42a416865e674f9488e68d8afcc18a4b2135250814ff839ab695f8f709c63b"
  "chips/chips_common.h=f5992674dc6ddecd88a19b146d2259ba1142e4d2fce9b0620b14c7783965bb7b"
  "chips/clk.h=17b8791dbfcbe9d17203ea0b481f7674a8a3558cf4546c3196b6fb6e2736dcd1"
  "chips/kbd.h=18f16af06fa483eebb1a7f6fdcac6299ef6b025198f8623e5b1a2de00218c364"
  "chips/mem.h=451a9c9c0545bfe724a164f655df2f255e4741bba1d7e0e7e980af865e9fbb49"
  "chips/z80.h=6ca70ffd91b1bdbaf00f7a41e7092b326145fd1c95dcdd7bb01183370de734f3"
  "systems/zx.h=51e5092b54f04d27c4fea4f8f162d6a159d895bb55d21b63ac7316ac9fbac2ac")
if(NOT FETCHCONTENT_SOURCE_DIR_CHIPS AND EXISTS "${THARN_THIRD_PARTY_DIR}/chips/systems/zx.h")
  set(FETCHCONTENT_SOURCE_DIR_CHIPS "${THARN_THIRD_PARTY_DIR}/chips")
endif()
set(THARN_CHIPS_FROM "${THARN_CHIPS_URL}")
FetchContent_Declare(chips URL "${THARN_CHIPS_FROM}" SOURCE_SUBDIR built-apart)

# Fetches the sources of `name` (sdl2, chips) and sets THARN_<NAME>_SOURCE to
# their folder, each file THARN_<NAME>_FILES lists checked. Before a
# download it says from where, and what `instead` does without the network.
function(tharn_fetch name instead)
  string(TOUPPER "${name}" upper)
  if(NOT FETCHCONTENT_SOURCE_DIR_${upper} AND THARN_${upper}_FROM MATCHES "^https://"
     AND NOT EXISTS "${FETCHCONTENT_BASE_DIR}/${name}-src")
    message(STATUS "Downloading ${name} from ${THARN_${upper}_FROM}; without the network, ${instead}")
  endif()
  FetchContent_MakeAvailable(${name})
  set(source "${${name}_SOURCE_DIR}")
  foreach(pair ${THARN_${upper}_FILES})
    string(REGEX MATCH "^[^=]+" file "${pair}")
    string(REGEX REPLACE "^[^=]+=" "" expected "${pair}")
    if(NOT EXISTS "${source}/${file}")
      message(FATAL_ERROR "${source} has no ${file}: it is not ${name} at the pinned version")
    endif()
    file(SHA256 "${source}/${file}" actual)
    if(NOT actual STREQUAL expected)
      message(FATAL_ERROR "${source}/${file} has SHA-256 ${actual}, not ${expected}: "
                          "it is not ${name} at the pinned version")
    endif()
  endforeach()
  set(THARN_${upper}_SOURCE "${source}" PARENT_SCOPE)
endfunction()
