#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts the installed game
# headless: it must find its content in share/qorvand without --data and draw
# the same picture as the game in the build folder.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/qorvand share/qorvand/gfx/sys_font.bmp share/applications/qorvand.desktop \
         share/man/man6/qorvand.6 share/metainfo/io.github.qorvand.Qorvand.metainfo.xml; do
    [ -f "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
# The icon in every size the desktop's theme looks for, each as large as its folder says.
for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/qorvand.png
    file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || { echo "icon $icon: $(file -b "$icon")"; exit 1; }
done
[ ! -e "$prefix/share/qorvand/qorvand" ] || { echo "the program was copied into the data folder"; exit 1; }
run() {
    "$1" --headless --fixed-step 16 --frames 60 --user-dir "$2" --screenshot "60:$2/shot.bmp"
}
run "$prefix/bin/qorvand" "$prefix/installed"
run "$build/game/qorvand" "$prefix/built"
cmp "$prefix/installed/shot.bmp" "$prefix/built/shot.bmp" || { echo "the installed game draws differently"; exit 1; }
# Both logs tell the same start-up: nothing is missing in the installed copy.
diff "$prefix/installed/dderrors.log" "$prefix/built/dderrors.log" || { echo "the installed game logs differently"; exit 1; }
echo "installed and started from $prefix"
