#!/usr/bin/env bash
# Makes the Debian package qorvand_<version>_<arch>.deb from a build folder:
#
#   scripts/package.sh [BUILD] [OUT]      (default: build, and the current folder)
#
# BUILD is configured if it is not yet and brought up to date (the game and its
# content only). The package holds what `cmake --install` puts in /usr, with the
# program in /usr/games as Debian keeps its games (the game still finds its
# content in share/qorvand beside the program's folder), the manual page
# compressed, the copyright file and a changelog; its dependencies are those
# dpkg-shlibdeps finds in the program. Prints the package's path last.
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$src/build}")
out=$(realpath -m "${2:-.}")
maintainer=${QOR_MAINTAINER:-"The Qorvand developers <qorvand@users.noreply.github.com>"}

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target qorvand qor_assets qor_data >/dev/null

# The version is the one the program reports.
version=$("$build/game/qorvand" --version | sed -n 's/^Qorvand //p')
[ -n "$version" ] || { echo "package.sh: the program reports no version" >&2; exit 1; }
arch=$(dpkg --print-architecture)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# dpkg-shlibdeps looks for the package's files in debian/<package>, with its
# DEBIAN folder, beside a debian/control that names it.
mkdir -p "$work/debian/qorvand/DEBIAN"
printf 'Source: qorvand\n\nPackage: qorvand\nArchitecture: any\n' >"$work/debian/control"
root=$work/debian/qorvand
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
mkdir -p "$root/usr/games"
mv "$root/usr/bin/qorvand" "$root/usr/games/qorvand"
rmdir "$root/usr/bin"
# Stripped as Debian strips its programs: no debugging sections, no compiler notes.
strip --remove-section=.comment --remove-section=.note "$root/usr/games/qorvand"
gzip -9n "$root/usr/share/man/man6/qorvand.6"
doc=$root/usr/share/doc/qorvand
mkdir -p "$doc"
cp "$src/dist/copyright" "$doc/copyright"
# A native package carries its own changelog: one entry for this version, dated
# by the last commit, as are the files in the package, so that the same sources
# make the same package.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$src" log -1 --format=%ct 2>/dev/null || date +%s)}
date=$(date -R -d "@$SOURCE_DATE_EPOCH")
printf 'qorvand (%s) unstable; urgency=medium\n\n  * Release %s.\n\n -- %s  %s\n' \
    "$version" "$version" "$maintainer" "$date" | gzip -9n >"$doc/changelog.gz"

depends=$(cd "$work" && dpkg-shlibdeps -O debian/qorvand/usr/games/qorvand | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "package.sh: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/games/qorvand"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
cat >"$root/DEBIAN/control" <<EOF
Package: qorvand
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends
Section: games
Priority: optional
Homepage: https://qorvand.github.io/
Description: action and puzzle game of an agent, robots and a password
 As a secret agent you explore a complex of 32 rooms arranged anew for every
 game. Dodge patrolling robots and a floating orb, search the furniture for
 punch-card pieces and codes, and assemble a nine-letter password on your
 pocket computer before six hours of game time run out.
EOF
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
mkdir -p "$out"
deb=$out/qorvand_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
