#!/usr/bin/env bash
# Re-records the replay regression suite: plays each key script
# tests/replay/NAME.keys headless, keeps the recording as NAME.rec and the
# trace lines of the frames its "# checkpoints:" line names (and the last) as
# NAME.checkpoints. Run it only when a change to the rules is meant to change
# how the game plays, and look at what moved (git diff tests/replay) first.
# Usage: scripts/rerecord-replays.sh [BUILD_DIR]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
game=$build/game/qorvand
[ -x "$game" ] || { echo "no game at $game: build the qorvand, qor_assets and qor_data targets first"; exit 1; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for keys in "$root"/tests/replay/*.keys; do
    name=$(basename "$keys" .keys)
    args=$(sed -n 's/^# args: *//p' "$keys" | head -n 1)
    frames=$(sed -n 's/^# checkpoints: *//p' "$keys" | head -n 1)
    rm -rf "$work/user" "$work/again"
    mkdir -p "$work/user" "$work/again"
    # shellcheck disable=SC2086 # the args line is a list of options
    "$game" --headless $args --keys "$keys" --record "$work/$name.rec" --trace "$work/$name.trace" \
        --user-dir "$work/user" --data "$build/game" >"$work/$name.out" 2>&1 || {
        echo "$name: the recording run failed:"; cat "$work/$name.out"; status=1; continue; }
    "$game" --headless --replay "$work/$name.rec" --trace "$work/$name.again" --user-dir "$work/again" \
        --data "$build/game" >"$work/$name.out" 2>&1 || {
        echo "$name: the recording does not replay:"; cat "$work/$name.out"; status=1; continue; }
    cmp -s "$work/$name.trace" "$work/$name.again" || { echo "$name: the replay left the recorded run"; status=1; continue; }
    last=$(wc -l <"$work/$name.trace")
    : >"$work/$name.checkpoints"
    for f in $frames $last; do
        grep "^frame $f " "$work/$name.trace" >>"$work/$name.checkpoints" || true
    done
    sort -u -k2,2n "$work/$name.checkpoints" -o "$work/$name.checkpoints"
    cp "$work/$name.rec" "$work/$name.checkpoints" "$root/tests/replay/"
    echo "$name: $last frames, $(wc -c <"$work/$name.rec") bytes, $(wc -l <"$work/$name.checkpoints") checkpoints"
done
exit $status
