#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian binary package from the source package in debian/, as a distribution would:
# dpkg-buildpackage -us -uc -b on a copy of the source tree, so that nothing it makes lands in
# the tree or beside it. Leaves OUT_DIR/zirkelton_<version>_<arch>.deb, with the debug symbols'
# package, the .buildinfo and the .changes beside it; the build's output is in
# OUT_DIR/dpkg-buildpackage.log.
# Usage: build-package.sh OUT_DIR
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source_dir=$(realpath "$here/..")
mkdir -p "$1"
out=$(realpath "$1")
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
tree=$out/src/zirkelton-$version

rm -rf "$out/src" "$out"/zirkelton_* "$out"/zirkelton-dbgsym_*
mkdir -p "$tree"
# The files of the source tree: in a git checkout those it tracks or would track, else all but the
# build folders.
cd "$source_dir"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  while IFS= read -r -d '' file; do
    [ -e "$file" ] && printf '%s\0' "$file"
  done < <(git ls-files -z --cached --others --exclude-standard) | xargs -0 cp -a --parents -t "$tree"
else
  tar -c --exclude='./build*' --exclude=./.git . | tar -x -C "$tree"
fi

# Both cores, unless the caller says otherwise.
case " ${DEB_BUILD_OPTIONS:-} " in *" parallel="*) ;; *) export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=2" ;; esac
"$here/step.sh" "building the Debian package $version (dpkg-buildpackage -us -uc -b)" "$out/dpkg-buildpackage.log" \
  bash -c "cd '$tree' && dpkg-buildpackage -us -uc -b"
mv "$out"/src/zirkelton_* "$out"/src/zirkelton-dbgsym_* "$out"/
rm -rf "$out/src"
ls "$out"/zirkelton_*.deb
