# SDL2 for the Windows build and the Linux window: SDL's own source release
# (cmake/third_party.cmake pins it and fetches it), built statically with
# this build's toolchain, once, inside the build tree. A build that is given
# SDL2_DIR (for example the x86_64-w64-mingw32/lib/cmake/SDL2 folder of SDL's
# MinGW development release) uses that SDL instead and builds none.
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

set(prefix "${CMAKE_BINARY_DIR}/sdl2")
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
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
      set(instead "-DTHARN_SYSTEM_SDL=ON builds the window on the system's SDL")
    else()
      set(instead "-DSDL2_DIR=... builds on a ready SDL for MinGW")
    endif()
    tharn_fetch(sdl2 "${instead}")
    message(STATUS "Building SDL ${THARN_SDL2_VERSION} (static, once)")
    set(work "${CMAKE_BINARY_DIR}/sdl2-build")
    file(REMOVE_RECURSE "${work}" "${prefix}")
    file(MAKE_DIRECTORY "${work}")
    # With this build's generator; Make is given the machine's cores, which
    # Ninja takes by itself.
    set(generator -G "${CMAKE_GENERATOR}")
    set(parallel)
    if(CMAKE_GENERATOR MATCHES "Ninja")
      list(APPEND generator "-DCMAKE_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM}")
    else()
      cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
      set(parallel --parallel ${cores})
    endif()
    execute_process(
      COMMAND ${CMAKE_COMMAND} -S "${THARN_SDL2_SOURCE}" -B "${work}/build" ${generator}
              "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}" -DCMAKE_BUILD_TYPE=Release
              "-DCMAKE_INSTALL_PREFIX=${prefix}"
              -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_UNINSTALL=ON -DSDL_CCACHE=OFF
              ${THARN_SDL2_OPTIONS}
      OUTPUT_FILE "${work}/configure.log" ERROR_FILE "${work}/configure.log"
      RESULT_VARIABLE failed)
    if(NOT failed)
      execute_process(COMMAND ${CMAKE_COMMAND} --build "${work}/build" --target install ${parallel}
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
    file(COPY_FILE "${THARN_SDL2_SOURCE}/LICENSE.txt" "${prefix}/LICENSE.txt")
    file(REMOVE_RECURSE "${work}")
    # The sources FetchContent unpacked (80 MB) go too, with its record of
    # them, so that a build with other parts fetches them again.
    if(NOT FETCHCONTENT_SOURCE_DIR_SDL2)
      file(REMOVE_RECURSE "${FETCHCONTENT_BASE_DIR}/sdl2-src" "${FETCHCONTENT_BASE_DIR}/sdl2-build"
                          "${FETCHCONTENT_BASE_DIR}/sdl2-subbuild")
    endif()
    file(TOUCH "${stamp}")
  endif()
  set(SDL2_DIR "${prefix}/lib/cmake/SDL2" CACHE PATH "SDL2's CMake package" FORCE)
  set(THARN_SDL2_LICENSE "${prefix}/LICENSE.txt")
endif()

find_package(SDL2 CONFIG REQUIRED NO_CMAKE_FIND_ROOT_PATH)
if(NOT TARGET SDL2::SDL2-static)
  message(FATAL_ERROR "${SDL2_DIR} has no static SDL2 (SDL2::SDL2-static)")
endif()
