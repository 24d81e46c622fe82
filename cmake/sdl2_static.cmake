# SDL2 for the Windows build: SDL's own source release, checked against its
# SHA-256 and built statically with this build's toolchain, once, inside the
# build tree. A build that is given SDL2_DIR (for example the
# x86_64-w64-mingw32/lib/cmake/SDL2 folder of SDL's MinGW development
# release) uses that SDL instead and builds none.
#
# Sets up the targets SDL2::SDL2-static and SDL2::SDL2main.

set(THARN_SDL2_VERSION 2.32.10)
set(THARN_SDL2_SHA256 8087bad3d8ad2f1afbc8f53152b3e0a480ab4303acb4cb998cbca5a69a7581a0)
set(THARN_SDL2_ARCHIVE "${PROJECT_SOURCE_DIR}/../shared/third_party/SDL2-${THARN_SDL2_VERSION}.tar.gz"
    CACHE FILEPATH "SDL's source release, built when SDL2_DIR is not given")

set(prefix "${CMAKE_BINARY_DIR}/sdl2")
if(NOT SDL2_DIR OR SDL2_DIR STREQUAL "${prefix}/lib/cmake/SDL2")
  set(stamp "${prefix}/built-${THARN_SDL2_VERSION}")
  if(NOT EXISTS "${stamp}")
    if(NOT EXISTS "${THARN_SDL2_ARCHIVE}")
      message(FATAL_ERROR "SDL's source release is not at ${THARN_SDL2_ARCHIVE}; "
                          "set THARN_SDL2_ARCHIVE to it, or SDL2_DIR to a ready SDL for MinGW")
    endif()
    # The archive must match both the hash known here and the file beside it.
    file(SHA256 "${THARN_SDL2_ARCHIVE}" actual)
    if(NOT actual STREQUAL THARN_SDL2_SHA256)
      message(FATAL_ERROR "${THARN_SDL2_ARCHIVE} has SHA-256 ${actual}, not ${THARN_SDL2_SHA256}")
    endif()
    if(EXISTS "${THARN_SDL2_ARCHIVE}.sha256")
      file(READ "${THARN_SDL2_ARCHIVE}.sha256" listed)
      string(REGEX MATCH "^[0-9a-f]+" listed "${listed}")
      if(NOT listed STREQUAL THARN_SDL2_SHA256)
        message(FATAL_ERROR "${THARN_SDL2_ARCHIVE}.sha256 lists ${listed}, not ${THARN_SDL2_SHA256}")
      endif()
    endif()

    message(STATUS "Building SDL ${THARN_SDL2_VERSION} (static, once)")
    set(work "${CMAKE_BINARY_DIR}/sdl2-build")
    file(REMOVE_RECURSE "${work}" "${prefix}")
    file(ARCHIVE_EXTRACT INPUT "${THARN_SDL2_ARCHIVE}" DESTINATION "${work}")
    # Only what a window with keys needs: no sound, joysticks or sensors.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -S "${work}/SDL2-${THARN_SDL2_VERSION}" -B "${work}/build" -G Ninja
              "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}" -DCMAKE_BUILD_TYPE=Release
              "-DCMAKE_INSTALL_PREFIX=${prefix}"
              -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_UNINSTALL=ON -DSDL_CCACHE=OFF
              -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF
              -DSDL_POWER=OFF
      OUTPUT_FILE "${work}/configure.log" ERROR_FILE "${work}/configure.log"
      RESULT_VARIABLE failed)
    if(NOT failed)
      execute_process(COMMAND ${CMAKE_COMMAND} --build "${work}/build" --target install
                      OUTPUT_FILE "${work}/build.log" ERROR_FILE "${work}/build.log"
                      RESULT_VARIABLE failed)
    endif()
    if(failed)
      message(FATAL_ERROR "SDL did not build; see ${work}/configure.log and ${work}/build.log")
    endif()
    file(REMOVE_RECURSE "${work}")
    file(TOUCH "${stamp}")
  endif()
  set(SDL2_DIR "${prefix}/lib/cmake/SDL2" CACHE PATH "SDL2's CMake package" FORCE)
endif()

find_package(SDL2 CONFIG REQUIRED NO_CMAKE_FIND_ROOT_PATH)
if(NOT TARGET SDL2::SDL2-static)
  message(FATAL_ERROR "${SDL2_DIR} has no static SDL2 (SDL2::SDL2-static)")
endif()
