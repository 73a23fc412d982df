#!/usr/bin/env bash
# Checks the Debian package as a user meets it: lintian, then `apt-get install ./file.deb`, the
# installed /usr/bin/zirkelton started under Xvfb and closed by its close box (status 0), and
# `apt-get remove` at the end. Installs and removes system packages: run it as root or with sudo.
# Usage: check-package.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
. "$here/xvfb.sh"
fail() { echo "FAIL: $*"; exit 1; }

debs=("$build"/zirkelton_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one zirkelton_*.deb in $build: ${debs[*]}"
deb=${debs[0]}
close_window=$build/tests/e2e/close_window
[ -x "$close_window" ] || fail "$close_window is missing; build with tests"

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

echo "lintian $(basename "$deb"):"
lintian --fail-on error,warning --info --display-info --pedantic "$deb" 2>/dev/null | grep -E '^[EWIPX]:' || true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1 || fail "lintian found errors or warnings"

work=$(mktemp -d)
installed=no
cleanup() {
  stop_xvfb
  rm -rf "$work"
  if [ "$installed" = yes ]; then "${sudo[@]}" apt-get remove -y -qq zirkelton >/dev/null && echo "removed again"; fi
}
trap cleanup EXIT

"${sudo[@]}" apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; }
installed=yes
[ "$(dpkg-query -W -f='${Status}' zirkelton)" = "install ok installed" ] || fail "dpkg does not list zirkelton"
[ "$(command -v zirkelton)" = /usr/bin/zirkelton ] || fail "zirkelton is not /usr/bin/zirkelton"
echo "installed: $(dpkg-query -W -f='${Package} ${Version}, Depends: ${Depends}' zirkelton)"

start_xvfb
(cd "$work" && exec /usr/bin/zirkelton >"$work/out" 2>"$work/err") & app=$!
window=$(wait_for_window Zirkelton) || fail "no window from /usr/bin/zirkelton"
"$close_window" "$window"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
[ ! -s "$work/err" ] || fail "printed on stderr: $(head -c 200 "$work/err")"
echo "/usr/bin/zirkelton started under Xvfb and closed with status 0"
