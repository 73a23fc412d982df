#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the Debian package as a distribution and a user meet it: lintian --pedantic, then
# `apt-get install ./file.deb`, the package's own autopkgtest (debian/tests/window: the installed
# /usr/bin/zirkelton started under Xvfb, a ring dragged, the close box, status 0), and
# `apt-get remove` at the end. Installs and removes system packages: run it as root or with sudo.
# Usage: check-package.sh PACKAGE_DIR
set -euo pipefail
package_dir=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
. "$here/test-helpers.sh"

debs=("$package_dir"/zirkelton_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one zirkelton_*.deb in $package_dir: ${debs[*]}"
deb=${debs[0]}

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300)

# Every tag lintian has, down to the pedantic ones, is shown; an error or a warning fails.
echo "==> lintian --pedantic $(basename "$deb")"
lintian --pedantic --display-info --fail-on error,warning "$deb" >"$package_dir/lintian.txt" 2>"$package_dir/lintian.err" ||
  { cat "$package_dir/lintian.txt" "$package_dir/lintian.err"; fail "lintian found errors or warnings"; }
if [ -s "$package_dir/lintian.txt" ]; then sed 's/^/    /' "$package_dir/lintian.txt"; else echo "    no tags"; fi

installed=no
remove_again() {
  if [ "$installed" = yes ]; then "${apt[@]}" remove -y -qq zirkelton >/dev/null && echo "==> removed again"; fi
}
on_exit=remove_again
make_work

echo "==> apt-get install $(basename "$deb")"
"${apt[@]}" install -y -qq "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; }
installed=yes
[ "$(dpkg-query -W -f='${Status}' zirkelton)" = "install ok installed" ] || fail "dpkg does not list zirkelton"
[ "$(command -v zirkelton)" = /usr/bin/zirkelton ] || fail "zirkelton is not /usr/bin/zirkelton"
echo "    installed: $(dpkg-query -W -f='${Package} ${Version}, Depends: ${Depends}' zirkelton)"

echo "==> debian/tests/window"
(cd "$here/.." && debian/tests/window) | sed 's/^/    /'
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "debian/tests/window"
