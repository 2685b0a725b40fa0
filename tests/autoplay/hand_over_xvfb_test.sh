#!/usr/bin/env bash
# Handing over: the agent plays himself in a real window under a virtual X
# server until a person presses a key (xdotool types it through the X server,
# as a keyboard would). From that frame on the autoplayer holds nothing and
# decides nothing: the journal says "note handed over" and has no event after
# it, the controls it held are let go at once, only the person's keys move the
# game (the recording's held controls), and the game goes on until it is
# closed, ending as an unfinished autoplayed mission (exit 1).
# Usage: hand_over_xvfb_test.sh QORVAND DATA_DIR
set -u
game=$1
data=$2
work=$(mktemp -d)
xpid=
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# X11's own libraries keep allocations to the end; leaks are checked headless.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11

. "$(dirname "$0")/../support/xvfb.sh"

fail() { echo "$1"; echo "--- journal"; cat "$work/journal.txt"; echo "--- output"; cat "$work/out.txt"; exit 1; }

mkdir -p "$work/user"
printf '[QORVAND]\n[INPUT]\n37\n39\n38\n40\n17\n[DIFFICULTY]\n1\n[END_QORVAND]\n' >"$work/user/qorvand.ini"
start_x 201 250 800x600x24 || exit 1
"$game" --window --scale 1 --seed 3 --autoplay --autoplay-log "$work/journal.txt" --record "$work/run.rec" \
    --trace "$work/trace.txt" --user-dir "$work/user" --data "$data" >"$work/out.txt" 2>&1 &
pid=$!
timeout 60 xdotool search --sync --name Qorvand windowfocus --sync >/dev/null || fail "no window to type into"
# The person takes over while the autoplayer runs (the last controls the
# recording names hold left or right, still a moment later: a run, not a tap
# on the car's buttons). B means nothing to the game: it only hands over. Then
# the person runs right.
lastHeld() { grep ' hold ' "$work/run.rec" 2>/dev/null | tail -n 1 | grep ' hold \(left\|right\)' || true; }
held=
for _ in $(seq 1 2400); do
    held=$(lastHeld)
    if [ -n "$held" ]; then
        sleep 0.1
        [ "$(lastHeld)" = "$held" ] && break
    fi
    kill -0 "$pid" 2>/dev/null || fail "the game ended before the autoplayer held a control"
    sleep 0.05
done
[ -n "$held" ] || fail "the autoplayer never ran left or right"
xdotool key b sleep 1 keydown Right sleep 1.5 keyup Right
sleep 1
kill -TERM "$pid"
wait "$pid"
rc=$?
pid=
stop_x

[ "$rc" = 1 ] || fail "exit $rc after closing the window, not 1 (an unfinished mission)"
grep -q '^autoplay: unfinished, seed 3, MEDIUM' "$work/out.txt" || fail "no summary of an unfinished mission"
handed=$(awk '$3 == "note" && $4 == "handed" && $5 == "over" { print $1; exit }' "$work/journal.txt")
[ -n "$handed" ] || fail "the journal does not say the game was handed over"
grep -q "^$handed key B\$" "$work/run.rec" || fail "no key B in the recording at frame $handed, where it was handed over"
# Nothing the autoplayer does is written after the hand-over but its cost.
after=$(awk -v h="$handed" '$1 > h && $3 != "cost"' "$work/journal.txt")
[ -z "$after" ] || fail "the autoplayer went on after the hand-over: $after"
# The controls: held by the autoplayer up to the hand-over, let go in the
# frame of the hand-over itself, then only the person's RIGHT.
awk -v h="$handed" '
    $2 != "hold" { next }
    # "left jump", "none": the controls; "at N" names the poll, not the keys.
    { held = $3; for (i = 4; i <= NF && $i != "at"; ++i) held = held " " $i }
    $1 < h { before = held; next }
    $1 == h { atHandOver = held }
    held != "none" && held != "right" { print "held " held " at frame " $1 ", after the hand-over"; bad = 1 }
    held == "right" { right = 1 }
    END {
        if (before == "" || before == "none") { print "the autoplayer held nothing when it handed over"; bad = 1 }
        else if (atHandOver != "none") { print "the autoplayer'\''s " before " was not let go at the hand-over"; bad = 1 }
        if (!right) { print "the person'\''s RIGHT never reached the game"; bad = 1 }
        exit bad
    }
' "$work/run.rec" || fail "the controls after the hand-over were not the person's alone"
# The game went on after the hand-over.
frames=$(wc -l <"$work/trace.txt")
[ "$frames" -gt $((handed + 100)) ] || fail "the game stopped $((frames - handed)) frames after the hand-over"
exit 0
