#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, running and testing Zirkelton need.
# Quiet and quick when everything is present; runs apt-get update before installing anything.
# With no option: what building and running the program need (make run).
#   --test    also what the tests need (make test and the targets that run the program under Xvfb)
#   --bench   also what the benchmarks need (make bench)
#   --peers   also the peer programs the start-up figures are compared with (make bench-peers)
#   --package        also what building the Debian package needs (make package)
#   --package-check  also lintian, to check that package (make package-check)
#   --windows  also the mingw-w64 cross compiler, zlib for it and Wine (make windows, make test-windows)
#   --style    also clang-format and clang-tidy (make check-style)
#   --web      also emscripten, zlib's and libpng's sources, and the headless browser and node
#              that run the web build's tests (make web, make test-web, make run-web)
set -euo pipefail

# What building and running the program need: make run installs these only.
packages=(
  g++ make cmake pkg-config
  qt6-base-dev libpng-dev zlib1g-dev
  # Qt's own translations, for the toolkit's texts in the user's language, and its Wayland platform
  qt6-translations-l10n qt6-wayland
)
tests=(
  libxcb1-dev libgtest-dev libgmock-dev xvfb xauth xdotool x11-utils x11-apps x11-xserver-utils imagemagick
  desktop-file-utils appstream man-db mandoc librsvg2-bin dbus
  # the accessibility bus and a client library for it, to listen as a screen reader does
  at-spi2-core libatspi2.0-dev
  # sanitizers, fuzzers (dpkg-dev unpacks the Debian sources of libpng and zlib that the fuzz build
  # instruments), the soak and the robustness tests
  clang libclang-rt-14-dev dpkg-dev strace valgrind python3
  # Wayland: a headless compositor with the headers of its modules
  weston libweston-10-dev
  # a window manager, for the tests that need one
  openbox
)
bench=(
  libbenchmark-dev libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev libxcb-xfixes0-dev gnuplot-nox valgrind
)
peers=(gcolor3 gpick kcolorchooser)
# What debian/control names for the build, the tests it runs included.
package=(dpkg-dev debhelper libgtest-dev)
package_check=(lintian)
# The posix variant of the cross compiler: GoogleTest needs its threads. The build calls its
# -posix names, since installing the win32 variant re-points the plain ones. Wine and Xvfb run the
# tests; dpkg-dev unpacks libpng's Debian source for the cross build.
windows=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
         wine wine64 xvfb xauth dpkg-dev googletest)

style=(clang-format-14 clang-tidy-14)
# Emscripten compiles the program to WebAssembly; dpkg-dev unpacks the Debian sources of zlib and
# libpng that it builds them from. The tests run the page in Chromium, drive it through its
# DevTools protocol from Python (python3-websocket), compare with the Linux build under Xvfb, and
# run the numbers' checks under node; python3 serves the site for make run-web, and python3-pil
# reads the screenshots.
web=(emscripten dpkg-dev chromium python3 python3-websocket python3-pil nodejs xvfb xauth)

for option in "$@"; do
  case $option in
    --test) packages+=("${tests[@]}") ;;
    --bench) packages+=("${tests[@]}" "${bench[@]}") ;;
    --peers) packages+=("${tests[@]}" "${bench[@]}" "${peers[@]}") ;;
    --package) packages+=("${package[@]}") ;;
    --package-check) packages+=("${package[@]}" "${package_check[@]}") ;;
    --windows) packages+=("${windows[@]}") ;;
    --style) packages+=("${style[@]}") ;;
    --web) packages+=("${web[@]}") ;;
    *) echo "unknown option: $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another install that holds the dpkg lock is waited for, up to five minutes, rather than failed on.
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300)
# apt's output goes to a log, shown only when it fails.
step=$(dirname "$0")/step.sh
log=$(mktemp)
"$step" "reading Debian's package lists" "$log" "${apt[@]}" update -qq
"$step" "installing ${missing[*]}" "$log" "${apt[@]}" install -y -qq "${missing[@]}"
rm -f "$log"
