#!/usr/bin/env bash
# Makes the Debian package from the build, checks it with lintian, installs it
# with apt-get on this machine, starts the installed game headless with a fresh
# home folder (it must find every picture and sound: its log is the built
# game's), then removes the package and checks that nothing of it is left.
# It needs root and apt, and leaves the machine as it found it, also when it
# fails. Exit code 77 (skipped) where it cannot run.
#
#   package_test.sh SOURCE BUILD
set -eu
src=$1
build=$2
skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "installing the package needs root (CI runs the suite as root)"
command -v apt-get >/dev/null && command -v dpkg >/dev/null || skip "no apt-get and dpkg here"
installed() { dpkg-query -W -f='${db:Status-Status}' qorvand 2>/dev/null | grep -qx installed; }
installed && skip "a qorvand package is installed already; the test would remove it"
for tool in lintian dpkg-shlibdeps appstreamcli desktop-file-validate; do
    command -v $tool >/dev/null || { echo "$tool is missing: run scripts/deps.sh"; exit 1; }
done

work=$(mktemp -d)
ours=0
cleanup() {
    if [ $ours = 1 ] && dpkg-query -W qorvand >/dev/null 2>&1; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq qorvand >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
chmod 0755 "$work"  # apt reads the package as its own unprivileged user
fail() {
    echo "FAIL: $*"
    exit 1
}

deb=$("$src/scripts/package.sh" "$build" "$work" | tail -n 1)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
case "$(dpkg-deb -f "$deb" Depends)" in
*-dev* | *espeak* | *fonts-dejavu* | *cmake*) fail "a build-only package among the dependencies" ;;
esac

echo "--- lintian"
lintian --fail-on error "$deb" || fail "lintian reports errors"

echo "--- apt-get install"
ours=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log"
    fail "apt-get install failed"
}
dpkg -L qorvand | sort >"$work/files"
for f in /usr/games/qorvand /usr/share/qorvand/gfx/sys_font.bmp /usr/share/qorvand/rooms.txt \
    /usr/share/man/man6/qorvand.6.gz /usr/share/doc/qorvand/copyright /usr/share/doc/qorvand/changelog.gz \
    /usr/share/applications/qorvand.desktop /usr/share/metainfo/io.github.qorvand.Qorvand.metainfo.xml; do
    [ -f "$f" ] || fail "not installed: $f"
done
for size in 16 22 24 32 48 64 128 256; do
    [ -f /usr/share/icons/hicolor/${size}x${size}/apps/qorvand.png ] || fail "not installed: the ${size} px icon"
done
echo "--- validators"
appstreamcli validate --no-net /usr/share/metainfo/io.github.qorvand.Qorvand.metainfo.xml || fail "appstreamcli"
desktop-file-validate /usr/share/applications/qorvand.desktop || fail "desktop-file-validate"
man -l --warnings -Tutf8 /usr/share/man/man6/qorvand.6.gz 2>&1 >/dev/null | grep . && fail "the manual page gives warnings"

echo "--- the installed game"
# Every picture and sound of the build is installed, byte for byte.
for folder in gfx snd; do
    diff -r "$build/game/$folder" "/usr/share/qorvand/$folder" || fail "the installed $folder differs from the build's"
done
# The installed game and the built one, each with a fresh home (the game makes
# its user folder under it and touches nothing of the real user's), must log the
# same: no picture or sound missing. The headless run loads the pictures; the
# run in a window on SDL's dummy display with OpenAL's null output loads every
# sound effect as well.
play() {
    local game=$1 home=$2
    shift 2
    mkdir -p "$home"
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$home" \
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
        "$game" --fixed-step 16 --frames 300 "$@" || fail "$game $* ended with exit code $?"
    log=$home/.local/share/qorvand/dderrors.log
    [ -s "$log" ] || fail "$game wrote no log in its fresh user folder"
}
for mode in --headless --window; do
    play /usr/games/qorvand "$work/installed$mode" $mode
    installed_log=$log
    play "$build/game/qorvand" "$work/built$mode" $mode
    if grep -E "LoadSample failed|Couldn't open|cannot open|cannot read|is a folder|not a regular file" "$installed_log"; then
        fail "the installed game misses content ($mode)"
    fi
    diff "$installed_log" "$log" || fail "the installed game logs differently from the built one ($mode)"
done
grep -q "QOR_SOUND_Initialise: OpenAL Soft" "$work/installed--window/.local/share/qorvand/dderrors.log" ||
    fail "the sound check ran without sound"

echo "--- apt-get purge"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq qorvand >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log"
    fail "apt-get purge failed"
}
ours=0
installed && fail "still installed after the purge"
# Every file of the package is gone, and every folder that was its alone.
left=0
while read -r path; do
    if [ -e "$path" ] && { [ ! -d "$path" ] || [[ "$path" == *qorvand* ]]; }; then
        echo "left behind: $path"
        left=1
    fi
done <"$work/files"
[ $left = 0 ] || fail "files of the package are left"
echo "installed, played and removed $(basename "$deb")"
