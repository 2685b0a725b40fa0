#!/usr/bin/env bash
# Runs the game in a real window under a virtual X server, with its test pattern
# at 16, 24 and 32 bits per pixel, reads the screen back through the X server
# and checks the picture's place, scale and black bars. Also checks that SIGTERM
# takes the normal shut-down.
# Usage: window_xvfb_test.sh QORVAND XWD_CHECK
set -u
game=$1
check=$2
work=$(mktemp -d)
xpid=
cleanup() {
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    if [ -n "${QOR_KEEP_XWD:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail=0
# X11's own libraries keep allocations to the end; leaks are checked in the
# headless runs, not here.
# Tests elsewhere run on SDL's dummy driver; this one needs the real X11 one.
unset SDL_VIDEODRIVER
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"

. "$(dirname "$0")/../support/xvfb.sh"

# name, screen, origin x, origin y, scale, game arguments...
run_case() {
    local name=$1 screen=$2 ox=$3 oy=$4 scale=$5
    shift 5
    local user="$work/$name"
    mkdir -p "$user"
    start_x 91 140 "$screen" || { fail=1; return; }
    "$game" --test-pattern --user-dir "$user" --data "$(dirname "$game")" --no-sound "$@" >"$user/out.txt" 2>&1 &
    local pid=$!
    # The screens start after the second measurement of the display period.
    for _ in $(seq 1 150); do
        [ "$(grep -c "Refresh rate determined" "$user/dderrors.log" 2>/dev/null)" = 2 ] && break
        sleep 0.1
    done
    sleep 1
    xwd -root -silent >"$work/$name.xwd"
    kill -TERM "$pid"
    wait "$pid"
    local rc=$?
    stop_x
    if [ "$rc" != 0 ] || [ "$(tail -n 1 "$user/dderrors.log")" != "ErrorLog: Shut-down complete." ]; then
        echo "$name: SIGTERM did not end the game through its normal shut-down (exit $rc)"
        cat "$user/out.txt" "$user/dderrors.log"
        fail=1
    fi
    "$check" "$work/$name.xwd" "$ox" "$oy" "$scale" || { echo "$name: picture check failed"; fail=1; }
}

run_case window16 1280x960x24 0 0 2 --window --scale 2 -2
run_case window24 1280x960x24 0 0 2 --window --scale 2 -3
run_case window32 1280x960x24 0 0 2 --window --scale 2 -4
run_case window555 1280x960x24 0 0 2 --window --scale 2 -2 --rgb555
run_case fullscreen_wide 1600x900x24 200 0 1.875 -4
exit $fail
