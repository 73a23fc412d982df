#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the C and C++ sources against .clang-format and .clang-tidy, with the compile commands of
# the build BUILD (a Linux build: make build writes them):
#   check-style.sh BUILD
# Fails on the first file clang-format would change, and on any clang-tidy finding. Every source
# is held to the format; the Win32 code, which only the Windows build compiles, and icon/ are not
# held to clang-tidy yet.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
jobs=$(nproc)

held() {
  git ls-files '*.c' '*.cpp' '*.h' |
    grep -v -E '^(gui/win32|app/windows|icon|tests/support/win32|tests/soak/win32)/' |
    grep -v -E '(_windows_tests\.cpp|win32_dpi_tests\.cpp|tests/e2e/window_texts\.c)$'
}

echo "==> clang-format"
git ls-files '*.c' '*.cpp' '*.h' | xargs clang-format-14 --dry-run --Werror

# clang-tidy reads the headers through the files that include them (HeaderFilterRegex); it checks
# the files the build compiles.
echo "==> clang-tidy ($jobs at a time)"
sources=()
while read -r file; do
  case $file in *.c | *.cpp) grep -q "\"file\": \"$PWD/$file\"" "$build/compile_commands.json" && sources+=("$PWD/$file") ;; esac
done < <(held)
run-clang-tidy-14 -p "$build" -j "$jobs" -quiet "${sources[@]}" >"$build/logs/clang-tidy.log" 2>&1 || {
  grep -E 'warning:|error:' "$build/logs/clang-tidy.log" | sort -u >&2
  echo "failed: clang-tidy (the whole output is in $build/logs/clang-tidy.log)" >&2
  exit 1
}
