#!/usr/bin/env bash
# A game recorded in a real window under a virtual X server, in real time,
# replays headless (as fast as it goes) and in a window (at the recorded pace)
# with the very same trace.
# Usage: replay_xvfb_test.sh QORVAND DATA_DIR
set -u
game=$1
data=$2
work=$(mktemp -d)
xpid=
cleanup() {
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy

. "$(dirname "$0")/../support/xvfb.sh"

cat >"$work/keys.txt" <<'KEYS'
140 press RETURN
142 release RETURN
146 press RETURN
148 release RETURN
560 press RIGHT
700 release RIGHT
KEYS
mkdir -p "$work/u1" "$work/u2" "$work/u3"
start_x 141 190 800x600x24 || exit 1
SDL_VIDEODRIVER=x11 "$game" --window --scale 1 --frames 760 --keys "$work/keys.txt" --record "$work/run.rec" \
    --trace "$work/recorded.trace" --user-dir "$work/u1" --data "$data" || { echo "recording failed"; exit 1; }
SDL_VIDEODRIVER=dummy "$game" --headless --replay "$work/run.rec" --trace "$work/headless.trace" \
    --user-dir "$work/u2" --data "$data" || { echo "headless replay failed"; exit 1; }
SDL_VIDEODRIVER=x11 "$game" --window --scale 1 --replay "$work/run.rec" --trace "$work/window.trace" \
    --user-dir "$work/u3" --data "$data" || { echo "windowed replay failed"; exit 1; }
fail=0
[ "$(wc -l <"$work/recorded.trace")" -eq 760 ] || { echo "the recorded run wrote $(wc -l <"$work/recorded.trace") frames"; fail=1; }
cmp "$work/recorded.trace" "$work/headless.trace" || { echo "the headless replay left the recorded run"; fail=1; }
cmp "$work/recorded.trace" "$work/window.trace" || { echo "the windowed replay left the recorded run"; fail=1; }
# A real-time run measured the display and read the clock for its seed.
grep -q "seed clock" "$work/run.rec" || { echo "no clock seed in the recording"; fail=1; }
exit $fail
