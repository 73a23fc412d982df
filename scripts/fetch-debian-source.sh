#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fetches and unpacks one of Debian's source packages, through an apt configuration of its own
# kept under DEST/apt, so that the machine's apt set-up stays as it was:
#
#   fetch-debian-source.sh PACKAGE DEST     e.g. fetch-debian-source.sh libpng1.6 build-fuzz/debian-sources
#
# Its sources list holds a deb-src line for each entry of the machine's own sources (the same
# URIs, suites, components and keyring); its package lists and cache lie beside it. The source
# tree is unpacked (Debian's patches applied) into DEST/PACKAGE-VERSION, and that folder is printed
# on the last line of standard output. A tree unpacked before is used again without any download.
#
# The version apt chooses is tried first, then every other version the index lists, newest
# first, since a mirror may no longer hold the files of a version its index still names.
# Needs apt-get source's unpacker, dpkg-source (Debian's dpkg-dev).
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 PACKAGE DEST" >&2; exit 2; }
package=$1
mkdir -p "$2"
dest=$(realpath "$2")
config=$dest/apt

existing=$(find "$dest" -mindepth 2 -maxdepth 2 -name ".fetched-$package" -printf '%h\n' 2>/dev/null | head -n 1)
if [ -n "$existing" ]; then
  echo "$existing"
  exit 0
fi

# The machine's sources, as deb-src lines: deb822 entries in sources.list.d/*.sources, and the
# one-line form in sources.list and sources.list.d/*.list.
sources_as_deb_src() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk '
      function flush() {
        if (uris != "" && suites != "" && (types ~ /(^| )deb( |$)/ || types ~ /deb-src/) && enabled != "no") {
          n = split(uris, u, " "); m = split(suites, s, " ")
          for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
            printf "deb-src %s%s %s %s\n", (key != "" ? "[signed-by=" key "] " : ""), u[i], s[j], components
        }
        types = uris = suites = components = key = enabled = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      {
        field = tolower($1); sub(/:$/, "", field); value = $0; sub(/^[^:]*:[ \t]*/, "", value)
        if (field == "types") types = value
        else if (field == "uris") uris = value
        else if (field == "suites") suites = value
        else if (field == "components") components = value
        else if (field == "signed-by") key = value
        else if (field == "enabled") enabled = tolower(value)
      }
      END { flush() }' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n 's/^[ \t]*deb\(-src\)\?[ \t]\+/deb-src /p' "$file"
  done
}

mkdir -p "$config/lists/partial" "$config/cache/archives/partial"
sources_as_deb_src | sort -u >"$config/sources.list"
[ -s "$config/sources.list" ] || { echo "no apt sources on this machine to take deb-src lines from" >&2; exit 1; }

apt_options=(-o "Dir::Etc::SourceList=$config/sources.list" -o "Dir::Etc::SourceParts=-"
             -o "Dir::State::Lists=$config/lists" -o "Dir::Cache=$config/cache"
             -o "APT::Sandbox::User=root")
apt-get "${apt_options[@]}" -qq update >&2

mapfile -t versions < <(apt-cache "${apt_options[@]}" showsrc "$package" |
                        awk -v p="$package" '/^Package:/ { ours = ($2 == p) } ours && /^Version:/ { print $2 }' |
                        sort -u -r -V)
[ ${#versions[@]} -gt 0 ] || { echo "no source package $package in $config/sources.list" >&2; exit 1; }
# The file names carry no epoch; the versions in the index may.
chosen=$(apt-get "${apt_options[@]}" source --print-uris "$package" 2>/dev/null |
         awk '$2 ~ /\.dsc$/ { sub(/.*_/, "", $2); sub(/\.dsc$/, "", $2); print $2; exit }')
ordered=()
for version in "${versions[@]}"; do [ "${version#*:}" = "$chosen" ] && ordered+=("$version"); done
for version in "${versions[@]}"; do [ "${version#*:}" = "$chosen" ] || ordered+=("$version"); done

work=$(mktemp -d "$dest/.fetch-XXXXXX")
trap 'rm -rf "$work"' EXIT
for version in "${ordered[@]}"; do
  rm -rf "${work:?}"/*
  echo "fetching $package $version" >&2
  if (cd "$work" && apt-get "${apt_options[@]}" -qq source "$package=$version" >&2); then
    tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    [ -n "$tree" ] || continue
    target=$dest/$(basename "$tree")
    rm -rf "$target"
    mv "$tree" "$target"
    echo "$version" >"$target/.fetched-$package"
    echo "$target"
    exit 0
  fi
  echo "could not fetch $package $version; trying the next version" >&2
done
echo "no version of $package could be fetched" >&2
exit 1
