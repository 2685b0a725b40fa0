#!/usr/bin/env bash
# Plays N autoplayed missions (seeds 1 to N) in the AddressSanitizer +
# UndefinedBehaviorSanitizer build and reports, per mission, the result, a
# crash (exit code, signal), the sanitizers' findings and the peak memory;
# then the totals and the peak memory of the first and the last mission, which
# must stay flat. Exits with 1 when a mission crashed, ran out of time or the
# sanitizers found anything (a lost mission alone is no failure here).
#
#   scripts/soak.sh [options] N
#
# Options:
#   --build DIR        the sanitizer build, configured and built here (default: build-test-asan,
#                      the one ./test.sh makes; only the game and its content are built)
#   --no-build         play what DIR already holds
#   --jobs N           missions played at once, and build jobs (default: the number of cores)
#   --difficulty D     EASY, MEDIUM (the default) or HARD
#   --out DIR          where the missions go (default: BUILD/soak)
#   --timeout S        a mission still running after S real seconds is stopped (default 7200)
#
# In --out: soak.txt (what is printed) and runs/SEED/ with each mission's
# journal, recording, output, the sanitizers' reports (stderr.txt) and GNU
# time's figures (time.txt).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/autoplay-lib.sh"

build=$root/build-test-asan
rebuild=1
jobs=$(nproc)
difficulty=MEDIUM
out=
limit=7200
count=
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --no-build) rebuild=0; shift ;;
    --jobs) jobs=$2; shift 2 ;;
    --difficulty) difficulty=${2^^}; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --timeout) limit=$2; shift 2 ;;
    -h | --help) sed -n '2,24p' "$0"; exit 0 ;;
    *) count=$1; shift ;;
    esac
done
[[ $count =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/soak.sh [options] N   (--help says more)" >&2; exit 2; }
ap_difficulty_number "$difficulty" >/dev/null || exit 2
[ -x /usr/bin/time ] || { echo "soak.sh needs GNU time (/usr/bin/time): run scripts/deps.sh" >&2; exit 2; }

if [ $rebuild = 1 ]; then
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_SANITIZE=ON "${launcher[@]}" >/dev/null
    cmake --build "$build" -j"$jobs" --target qorvand qor_assets qor_data
fi
build=$(cd "$build" && pwd)
game=$build/game/qorvand
[ -x "$game" ] || { echo "no game at $game" >&2; exit 2; }
grep -q "QOR_SANITIZE:BOOL=ON" "$build/CMakeCache.txt" 2>/dev/null ||
    echo "warning: $build is not a sanitizer build (QOR_SANITIZE is off)" >&2
out=${out:-$build/soak}
mkdir -p "$out/runs"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# A finding ends the mission with an exit code of its own, told apart from a
# lost mission's 1; the reports go to stderr.txt, where they are counted.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}:exitcode=23"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}:exitcode=23"

echo "Soaking: $count missions on $difficulty, $jobs at once, in $out/runs" >&2
play_one() {
    local dir=$out/runs/$1
    ap_play_mission "$game" "$build/game" "$dir" "$difficulty" "$1" "$limit" /usr/bin/time -f "%M" -o "$dir/time.txt"
    echo "  seed $1: $(head -n 1 "$dir/stdout.txt" 2>/dev/null || true) (exit $(cut -d' ' -f1 "$dir/status"))" >&2
}
running=0
for seed in $(seq 1 "$count"); do
    play_one "$seed" &
    running=$((running + 1))
    if [ $running -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait

{
    printf '%5s %-10s %5s %-8s %8s %12s %8s  %s\n' seed result exit signal findings "peak RSS MB" "real s" "summary"
    wins=0 crashes=0 findings=0 timeouts=0 first= last= peak=0
    for seed in $(seq 1 "$count"); do
        dir=$out/runs/$seed
        read -r rc secs <"$dir/status"
        summary=$(head -n 1 "$dir/stdout.txt" 2>/dev/null || true)
        result=$(echo "$summary" | sed -n 's/^autoplay: \([a-z]*\),.*/\1/p')
        # The game ends on 0 (won) or 1 (not won) by itself; 23 is a sanitizer's
        # finding, 124 the time limit, and above 128 a signal.
        signal=-
        [ "$rc" -gt 128 ] && [ "$rc" != 124 ] && signal=$(kill -l $((rc - 128)) 2>/dev/null || echo $((rc - 128)))
        found=$(grep -cE '(ERROR|WARNING): [A-Za-z]*Sanitizer|runtime error:' "$dir/stderr.txt" || true)
        if [ "$rc" = 124 ]; then
            result=timeout
            timeouts=$((timeouts + 1))
        elif [ "$rc" = 23 ]; then
            result=sanitizer
            [ "$found" = 0 ] && found=1
        elif [ "$rc" != 0 ] && [ "$rc" != 1 ] || [ -z "$result" ]; then
            result=crash
            crashes=$((crashes + 1))
        fi
        [ "$result" = won ] && wins=$((wins + 1))
        findings=$((findings + found))
        # GNU time's figure is the last line of its file (a killed game leaves a note above it).
        rss=$(tail -n 1 "$dir/time.txt" 2>/dev/null | awk '/^[0-9]+$/ { printf "%.1f", $1 / 1024 }')
        rss=${rss:--}
        [ "$seed" = 1 ] && first=$rss
        last=$rss
        [ "$rss" != - ] && peak=$(awk -v a="$peak" -v b="$rss" 'BEGIN { print (b > a ? b : a) }')
        printf '%5s %-10s %5s %-8s %8s %12s %8s  %s\n' "$seed" "$result" "$rc" "$signal" "$found" "$rss" "$secs" "$summary"
    done
    echo
    echo "Missions: $count on $difficulty; won $wins, crashed $crashes, out of time $timeouts; sanitizer findings $findings"
    flat=$(awk -v a="$first" -v b="$last" 'BEGIN {
        if (a == "-" || b == "-") print "unknown"; else if (b > a * 1.1 + 16) print "GROWING"; else print "flat" }')
    echo "Peak RSS: first mission $first MB, last $last MB ($flat), highest $peak MB"
} | tee "$out/soak.txt"
grep -q "crashed 0, out of time 0; sanitizer findings 0$" "$out/soak.txt"
