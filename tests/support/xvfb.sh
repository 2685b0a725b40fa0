# A private Xvfb for the window tests, sourced by them. The caller sets
# `work` (a scratch folder) and `xpid=` and kills "$xpid" on exit.

# start_x FIRST LAST WIDTHxHEIGHTxDEPTH: starts Xvfb on the first free display
# number from FIRST to LAST and points DISPLAY at it.
start_x() {
    local n
    for n in $(seq "$1" "$2"); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 "$3" -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xpid=$!
        for _ in $(seq 1 50); do
            [ -S "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return 0; }
            sleep 0.1
        done
        kill "$xpid" 2>/dev/null; xpid=
    done
    echo "could not start Xvfb"; return 1
}

stop_x() { kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null; xpid=; }
