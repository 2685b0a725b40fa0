# What scripts/autoplay-report.sh and scripts/soak.sh share: the seed lists,
# the difficulties, a user folder set to a difficulty, one autoplayed mission
# headless, and the room names of a room set. Sourced, never run.

# The difficulties by name, in the game's order (0 EASY, 1 MEDIUM, 2 HARD).
AP_DIFFICULTIES=(EASY MEDIUM HARD)

# ap_seeds LIST: the seeds of "1-20", "7" or "1,4,9-12", one a line, in order.
ap_seeds() {
    local part
    local -a parts
    IFS=, read -r -a parts <<<"$1"
    for part in "${parts[@]}"; do
        if [[ $part =~ ^([0-9]+)-([0-9]+)$ ]]; then
            seq "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
        elif [[ $part =~ ^[0-9]+$ ]]; then
            echo "$part"
        else
            echo "not a seed list: $1 (say 1-20, 7 or 1,4,9-12)" >&2
            return 1
        fi
    done
}

# ap_difficulty_number NAME: 0, 1 or 2 for EASY, MEDIUM or HARD (any case).
ap_difficulty_number() {
    local i
    for i in 0 1 2; do
        [ "${AP_DIFFICULTIES[$i]}" = "${1^^}" ] && { echo "$i"; return 0; }
    done
    echo "not a difficulty: $1 (EASY, MEDIUM or HARD)" >&2
    return 1
}

# ap_prepare_user DIR DIFFICULTY: a fresh user folder whose settings hold the
# default keys and the difficulty, as the game writes them.
ap_prepare_user() {
    mkdir -p "$1"
    printf '[QORVAND]\n[INPUT]\n37\n39\n38\n40\n17\n[DIFFICULTY]\n%s\n[END_QORVAND]\n' \
        "$(ap_difficulty_number "$2")" >"$1/qorvand.ini"
}

# ap_play_mission GAME DATA DIR DIFFICULTY SEED LIMIT [PREFIX...]: plays one
# mission headless in DIR (user folder DIR/user, journal DIR/journal.txt,
# recording DIR/mission.rec, the summary in DIR/stdout.txt, the program's
# errors in DIR/stderr.txt), killed after LIMIT seconds. PREFIX (a command
# such as GNU time) runs the game. Leaves "EXIT_CODE REAL_SECONDS" in
# DIR/status; exit code 124 is a mission that ran out of time.
ap_play_mission() {
    local game=$1 data=$2 dir=$3 difficulty=$4 seed=$5 limit=$6
    shift 6
    rm -rf "$dir"
    mkdir -p "$dir"
    ap_prepare_user "$dir/user" "$difficulty"
    local start end rc=0
    start=$(date +%s%N)
    timeout -s KILL "$limit" "$@" "$game" --headless --fixed-step 16 --seed "$seed" --autoplay \
        --autoplay-log "$dir/journal.txt" --record "$dir/mission.rec" --user-dir "$dir/user" --data "$data" \
        >"$dir/stdout.txt" 2>"$dir/stderr.txt" || rc=$?
    end=$(date +%s%N)
    [ "$rc" = 137 ] && rc=124  # timeout's KILL
    echo "$rc $(((end - start) / 1000000))" | awk '{ printf "%d %.1f\n", $1, $2 / 1000 }' >"$dir/status"
}

# ap_room_names ROOMS_FILE: "INDEX<TAB>NAME" for each room, indexed from 0 in
# file order as the journal names them (a room starts at each [ROOM]).
ap_room_names() {
    awk '
        /^\[ROOM\]/ { ++room; wantName = 0; next }
        /^\[NAME\]/ { wantName = 1; next }
        wantName && !/^#/ && NF { sub(/\r$/, ""); printf "%d\t%s\n", room - 1, $0; wantName = 0 }
    ' "$1"
}
