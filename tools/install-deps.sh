#!/usr/bin/env bash
# Installs the Debian packages a build needs: "run" for the editor itself,
# "test" for the editor, its tests and the end-to-end test tools, "package"
# for the editor and its Debian package, "windows" for the Windows cross
# build, "test-windows" for its tests under Wine, "web" for the web page,
# "test-web" for its tests under node and in headless Chromium and "fuzz" for
# the fuzz targets (clang's libFuzzer).
# As root, missing packages are installed with apt-get; otherwise the script
# names them and stops. For "web" and "test-web" it then installs the web
# build's JavaScript minifier from the npm registry, at the versions its
# lockfile names (tools/web-minifier/).
#
# Without dpkg (Fedora, Arch, macOS, ...) it checks for the things
# themselves and names what is missing in the words of the system's package
# manager: dnf, pacman or Homebrew. It installs nothing there.
set -euo pipefail

# nlohmann-json, pugixml, zlib and zstd read and write Tiled's maps. The window is
# built on SDL's source release, with the X11 and Wayland drivers, whose
# development files these are; and on Debian's SDL with THARN_SYSTEM_SDL.
sdl_video_packages=(libx11-dev libxext-dev libxcursor-dev libxi-dev libxfixes-dev libxrandr-dev libxss-dev
  libwayland-dev libxkbcommon-dev libdecor-0-dev libegl-dev)
run_packages=(cmake ninja-build g++ pkg-config libsdl2-dev "${sdl_video_packages[@]}"
  libspectrum-dev nlohmann-json3-dev libpugixml-dev zlib1g-dev libzstd-dev)
# stb's PNG reader is the tests' alone: they decode the pictures the program writes.
test_packages=("${run_packages[@]}" libstb-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-apps x11-utils evilwm imagemagick fuse-emulator-utils
  dpkg-dev desktop-file-utils tiled
  # The demo programs' assemblers, and the emulators F5 starts, run by the end-to-end tests.
  pasmo nasm fuse-emulator-sdl opense-basic dosbox)
windows_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix libstb-dev googletest groff-base)
test_windows_packages=("${windows_packages[@]}" "${test_packages[@]}" wine wine64)
web_packages=(cmake ninja-build emscripten nodejs npm libstb-dev googletest opense-basic)
test_web_packages=("${web_packages[@]}" "${test_packages[@]}" chromium npm)
fuzz_packages=("${run_packages[@]}" clang libclang-rt-14-dev)

case "${1:-}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  package) wanted=("${run_packages[@]}" dpkg-dev file lintian) ;;
  windows) wanted=("${windows_packages[@]}") ;;
  test-windows) wanted=("${test_windows_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  test-web) wanted=("${test_web_packages[@]}") ;;
  fuzz) wanted=("${fuzz_packages[@]}") ;;
  *) echo "usage: $0 run|test|package|windows|test-windows|web|test-web|fuzz" >&2; exit 2 ;;
esac

# What a build needs, for systems without dpkg: a name, a check, and the
# package that holds it under dnf, pacman and Homebrew ("-": not packaged).
#            thing                 | check                        | dnf                    | pacman           | brew
run_things=(
  "cmake                           |have cmake                    |cmake                   |cmake             |cmake"
  "a C++20 compiler                |have_cxx20                    |gcc-c++                 |gcc               |llvm"
  "pkg-config                      |have pkg-config               |pkgconf-pkg-config      |pkgconf           |pkgconf"
  "SDL2 (development files)        |have_pc sdl2                  |SDL2-devel              |sdl2              |sdl2"
)
test_things=("${run_things[@]}"
  "stb_image.h                     |have_stb                      |stb_image-devel         |stb               |-"
  "GoogleTest and GoogleMock       |have_pc gtest gmock           |gtest-devel gmock-devel |gtest             |googletest"
  "Google Benchmark                |have_pc benchmark             |google-benchmark-devel  |benchmark         |google-benchmark"
  "Xlib (development files)        |have_pc x11                   |libX11-devel            |libx11            |libx11"
  "Xvfb                            |have Xvfb                     |xorg-x11-server-Xvfb    |xorg-server-xvfb  |-"
  "xdotool                         |have xdotool                  |xdotool                 |xdotool           |xdotool"
  "xwd                             |have xwd                      |xwd                     |xorg-xwd          |-"
  "xwininfo                        |have xwininfo                 |xwininfo                |xorg-xwininfo     |-"
  "ImageMagick                     |have convert                  |ImageMagick             |imagemagick       |imagemagick"
)

have() { command -v "$1" >/dev/null 2>&1; }
have_pc() { have pkg-config && pkg-config --exists "$@"; }
have_cxx20() {
  local cxx=${CXX:-}
  [ -n "$cxx" ] || for cxx in c++ g++ clang++ ""; do have "$cxx" && break; done
  [ -n "$cxx" ] && printf '#include <compare>\nint main() { return (1 <=> 2) < 0 ? 0 : 1; }\n' |
    "$cxx" -std=c++20 -x c++ - -o /dev/null >/dev/null 2>&1
}
have_stb() {
  local dir
  for dir in /usr/include /usr/local/include /opt/homebrew/include; do
    [ -f "$dir/stb/stb_image.h" ] || [ -f "$dir/stb_image.h" ] && return 0
  done
  return 1
}
trim() { local s=$1; s=${s#"${s%%[![:space:]]*}"}; echo "${s%"${s##*[![:space:]]}"}"; }

check_things() {
  local entry thing check names column manager
  if have dnf; then manager=dnf column=3
  elif have pacman; then manager=pacman column=4
  elif have brew; then manager=brew column=5
  else manager="" column=0
  fi
  local -a missing=() packages=() unpackaged=()
  for entry in "$@"; do
    IFS='|' read -r -a field <<<"$entry"
    thing=$(trim "${field[0]}")
    check=$(trim "${field[1]}")
    # shellcheck disable=SC2086 # the check is a command and its arguments
    $check && continue
    missing+=("$thing")
    if [ "$column" -gt 0 ]; then
      names=$(trim "${field[$((column - 1))]}")
      if [ "$names" = "-" ]; then unpackaged+=("$thing"); else packages+=($names); fi
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Missing for this build: $(IFS=,; echo "${missing[*]}" | sed 's/,/, /g')" >&2
  case "$manager" in
    dnf) echo "Install them with:  sudo dnf install ${packages[*]}" >&2 ;;
    pacman) echo "Install them with:  sudo pacman -S --needed ${packages[*]}" >&2 ;;
    brew) echo "Install them with:  brew install ${packages[*]}" >&2 ;;
    *) echo "Install them with your system's package manager." >&2 ;;
  esac
  if [ ${#unpackaged[@]} -gt 0 ]; then
    echo "Not packaged for $manager: $(IFS=,; echo "${unpackaged[*]}" | sed 's/,/, /g'); install by hand." >&2
  fi
  exit 1
}

# The minifier the web build runs, into tools/web-minifier/node_modules,
# unless what is there was installed from the lockfile as it stands.
install_web_minifier() {
  case "$1" in web | test-web) ;; *) return 0 ;; esac
  local folder
  folder="$(cd "$(dirname "$0")" && pwd)/web-minifier"
  [ -f "$folder/node_modules/terser/package.json" ] &&
    [ "$folder/node_modules/.package-lock.json" -nt "$folder/package-lock.json" ] && return 0
  have npm || { echo "npm is missing: it installs the web build's minifier" >&2; exit 1; }
  (cd "$folder" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error >/dev/null)
}

if ! have dpkg-query; then
  if [ "$1" = test ]; then check_things "${test_things[@]}"; else check_things "${run_things[@]}"; fi
  install_web_minifier "$1"
  exit 0
fi

# A package whose command another package supplies: NodeSource's nodejs
# brings its own npm, and Debian's npm cannot be installed beside it.
supplied_elsewhere() { [ "$1" = npm ] && have npm; }

missing=()
for package in "${wanted[@]}"; do
  supplied_elsewhere "$package" && continue
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  install_web_minifier "$1"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
  install_web_minifier "$1"
else
  echo "These packages are missing: ${missing[*]}" >&2
  echo "Install them with:  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
