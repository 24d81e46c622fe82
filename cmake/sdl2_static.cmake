# SDL2 for the Windows build and the Linux window: SDL's own source release,
# checked against its SHA-256 and built statically with this build's
# toolchain, once, inside the build tree. A build that is given SDL2_DIR (for
# example the x86_64-w64-mingw32/lib/cmake/SDL2 folder of SDL's MinGW
# development release) uses that SDL instead and builds none.
#
# Only what a window with keys needs is built in: no sound, joysticks,
# haptics or sensors. A distribution's SDL links all of those, and with them
# a whole audio stack the editor would carry in memory without ever playing
# a note. On Linux the X11 and Wayland drivers are built as a distribution
# builds them, but SDL loads their libraries when it tries the driver: under
# X11 no Wayland library is loaded, and the reverse.
#
# Sets up the targets SDL2::SDL2-static and SDL2::SDL2main, and
# THARN_SDL2_LICENSE, SDL's licence, when it built SDL.

set(THARN_SDL2_VERSION 2.32.10)
set(THARN_SDL2_SHA256 8087bad3d8ad2f1afbc8f53152b3e0a480ab4303acb4cb998cbca5a69a7581a0)
set(THARN_SDL2_ARCHIVE "${PROJECT_SOURCE_DIR}/../shared/third_party/SDL2-${THARN_SDL2_VERSION}.tar.gz"
    CACHE FILEPATH "SDL's source release, built when SDL2_DIR is not given")

# Where the release may be missing (THARN_SDL2_OPTIONAL: the Linux window,
# which a distribution's SDL also serves), THARN_SDL2_STATIC says whether it
# was there; if not, nothing is built or set up.
set(prefix "${CMAKE_BINARY_DIR}/sdl2")
set(THARN_SDL2_STATIC ON)
if(THARN_SDL2_OPTIONAL AND NOT EXISTS "${THARN_SDL2_ARCHIVE}")
  set(THARN_SDL2_STATIC OFF)
  return()
endif()

set(THARN_SDL2_OPTIONS
  -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF
  -DSDL_POWER=OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  # D-Bus would bring libdbus and, through it, libsystemd and libgcrypt into
  # memory at the first window, for the input methods of ibus and fcitx and
  # the desktop's screen saver; typed text comes through X11's own input
  # method instead, and the screen saver is X11's to hold off. KMS/DRM,
  # Raspberry Pi and Vivante are for screens without a window system, Vulkan
  # for a GPU the editor does not draw with.
  list(APPEND THARN_SDL2_OPTIONS
    -DSDL_DBUS=OFF -DSDL_IBUS=OFF -DSDL_KMSDRM=OFF -DSDL_RPI=OFF -DSDL_VIVANTE=OFF -DSDL_VULKAN=OFF
    -DSDL_LIBUDEV=OFF -DSDL_RPATH=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON
    -DSDL_X11=ON -DSDL_X11_SHARED=ON -DSDL_WAYLAND=ON -DSDL_WAYLAND_SHARED=ON
    -DSDL_WAYLAND_LIBDECOR=ON -DSDL_WAYLAND_LIBDECOR_SHARED=ON)
endif()

if(NOT SDL2_DIR OR SDL2_DIR STREQUAL "${prefix}/lib/cmake/SDL2")
  # Built again when the choice of parts changes.
  string(SHA256 options "${THARN_SDL2_OPTIONS}")
  string(SUBSTRING "${options}" 0 12 options)
  set(stamp "${prefix}/built-${THARN_SDL2_VERSION}-${options}")
  if(NOT EXISTS "${stamp}" OR NOT EXISTS "${prefix}/LICENSE.txt")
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
    execute_process(
      COMMAND ${CMAKE_COMMAND} -S "${work}/SDL2-${THARN_SDL2_VERSION}" -B "${work}/build" -G Ninja
              "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}" -DCMAKE_BUILD_TYPE=Release
              "-DCMAKE_INSTALL_PREFIX=${prefix}"
              -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_UNINSTALL=ON -DSDL_CCACHE=OFF
              ${THARN_SDL2_OPTIONS}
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
    # A window program with no window system: SDL leaves out a driver whose
    # development files it does not find, and says nothing.
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
      file(READ "${prefix}/include/SDL2/SDL_config.h" config)
      foreach(driver X11 WAYLAND)
        if(NOT config MATCHES "#define SDL_VIDEO_DRIVER_${driver} 1")
          file(REMOVE_RECURSE "${work}" "${prefix}")
          message(FATAL_ERROR "SDL was built without its ${driver} video driver, whose development files are "
                              "missing (on Debian, tools/install-deps.sh run installs them); install them, or "
                              "build on the system's SDL with -DTHARN_SYSTEM_SDL=ON")
        endif()
      endforeach()
    endif()
    # Its licence, for the copyright file of a package that ships it linked in.
    file(COPY_FILE "${work}/SDL2-${THARN_SDL2_VERSION}/LICENSE.txt" "${prefix}/LICENSE.txt")
    file(REMOVE_RECURSE "${work}")
    file(TOUCH "${stamp}")
  endif()
  set(SDL2_DIR "${prefix}/lib/cmake/SDL2" CACHE PATH "SDL2's CMake package" FORCE)
  set(THARN_SDL2_LICENSE "${prefix}/LICENSE.txt")
endif()

find_package(SDL2 CONFIG REQUIRED NO_CMAKE_FIND_ROOT_PATH)
if(NOT TARGET SDL2::SDL2-static)
  message(FATAL_ERROR "${SDL2_DIR} has no static SDL2 (SDL2::SDL2-static)")
endif()
