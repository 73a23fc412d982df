#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program's numbers in WebAssembly under node equal the native build's, line by line:
#   numbers_equal_native.sh NATIVE_DIGEST WEB_DIGEST_JS
# Node 20's fetch makes emscripten 3.1.6's output take it for a browser: it runs without it.
set -euo pipefail
native=$1
web=$2
[ -x "$native" ] || { echo "no native digest at $native: build the Linux build first (make test-web does)" >&2; exit 1; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$native" >"$folder/native" &
node --no-experimental-fetch "$web" >"$folder/web"
wait $!
lines=$(wc -l <"$folder/native")
[ "$lines" -gt 0 ] || { echo "the native digest printed nothing" >&2; exit 1; }
if ! diff "$folder/native" "$folder/web" >"$folder/differences"; then
  echo "the web build's numbers differ from the native build's in these stretches (< native, > web):" >&2
  cat "$folder/differences" >&2
  exit 1
fi
echo "$lines stretches equal"
