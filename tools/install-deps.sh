#!/usr/bin/env bash
# Installs the Debian packages a build needs: "run" for the editor itself,
# "test" for the editor, its tests and the end-to-end test tools.
# As root, missing packages are installed with apt-get; otherwise the script
# names them and stops.
set -euo pipefail

run_packages=(cmake ninja-build g++ pkg-config libsdl2-dev libstb-dev libspectrum-dev)
test_packages=("${run_packages[@]}" libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev xvfb xauth xdotool x11-apps imagemagick fuse-emulator-utils)

case "${1:-}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
else
  echo "These packages are missing: ${missing[*]}" >&2
  echo "Install them with:  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
