#!/usr/bin/env bash
# Plays autoplayed missions headless, one per seed and difficulty, and reports
# on them: a table of the missions (result, mission time used, deaths, deaths
# and pieces found by room, real seconds, the autoplayer's planning cost),
# totals per difficulty, the rooms where most agents died, and a picture
# (report.svg) of the mission time used per seed and the deaths per room.
#
#   scripts/autoplay-report.sh [options] [SEEDS] [DIFFICULTY...]
#
# SEEDS is "1-20" (the default), "7" or "1,4,9-12"; DIFFICULTY is EASY,
# MEDIUM, HARD or ALL (the default: all three). Options:
#   --build DIR     the build whose game plays (default: build)
#   --data DIR      the game's content (default: DIR/game of the build)
#   --jobs N        missions played at once (default: the number of cores)
#   --out DIR       where the missions and the report go (default: BUILD/autoplay-report)
#   --timeout S     a mission still running after S real seconds is stopped (default 3600)
#   --report-only   play nothing: report again on the missions already in --out
#
# In --out: report.txt (what is printed), report.svg, missions.tsv (a line per
# mission), rooms.tsv (a line per room) and runs/DIFFICULTY-SEED/ with each
# mission's journal, recording (replay it with --replay), output and user folder.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/autoplay-lib.sh"

build=$root/build
data=
jobs=$(nproc)
out=
limit=3600
play=1
seeds=1-20
difficulties=()
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --data) data=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --timeout) limit=$2; shift 2 ;;
    --report-only) play=0; shift ;;
    -h | --help) sed -n '2,22p' "$0"; exit 0 ;;
    ALL | all) difficulties+=("${AP_DIFFICULTIES[@]}"); shift ;;
    [0-9]*) seeds=$1; shift ;;
    *) ap_difficulty_number "$1" >/dev/null || exit 2; difficulties+=("${1^^}"); shift ;;
    esac
done
[ ${#difficulties[@]} -eq 0 ] && difficulties=("${AP_DIFFICULTIES[@]}")
seed_list=$(ap_seeds "$seeds") || exit 2
build=$(cd "$build" && pwd)
game=$build/game/qorvand
data=${data:-$build/game}
out=${out:-$build/autoplay-report}
[ $play = 0 ] || [ -x "$game" ] || { echo "no game at $game: build the qorvand, qor_assets and qor_data targets first" >&2; exit 2; }
[ -f "$data/rooms.txt" ] || { echo "no room set at $data/rooms.txt" >&2; exit 2; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$out/runs"

# The missions, as many at once as there are jobs.
if [ $play = 1 ]; then
    total=$((${#difficulties[@]} * $(echo "$seed_list" | wc -l)))
    echo "Playing $total missions, $jobs at once, in $out/runs" >&2
    play_one() {
        local dir=$out/runs/$1-$2
        ap_play_mission "$game" "$data" "$dir" "$1" "$2" "$limit"
        echo "  $1 seed $2: $(head -n 1 "$dir/stdout.txt" 2>/dev/null || true) (exit $(cut -d' ' -f1 "$dir/status"), $(cut -d' ' -f2 "$dir/status") s)" >&2
    }
    running=0
    for difficulty in "${difficulties[@]}"; do
        for seed in $seed_list; do
            play_one "$difficulty" "$seed" &
            running=$((running + 1))
            if [ $running -ge "$jobs" ]; then
                wait -n || true
                running=$((running - 1))
            fi
        done
    done
    wait
fi

# A line per mission, from its journal and its exit:
# difficulty seed result used-ms deaths deaths-by-room pieces-by-room
# visits-by-room real-s plan-mean-us plan-worst-us exit pieces-left-by-room
# (by-room lists are "ROOM:COUNT,..." in the order the rooms came up).
: >"$out/missions.tsv"
for difficulty in "${difficulties[@]}"; do
    for seed in $seed_list; do
        dir=$out/runs/$difficulty-$seed
        [ -f "$dir/status" ] || { echo "no mission $difficulty seed $seed in $out/runs" >&2; continue; }
        read -r rc secs <"$dir/status"
        touch "$dir/journal.txt"
        awk -v difficulty="$difficulty" -v seed="$seed" -v rc="$rc" -v secs="$secs" '
            function add(list, order, room) {
                if (!((list, room) in count)) order[++order[0]] = room
                ++count[list, room]
            }
            function joined(list, order,   i, s) {
                s = ""
                for (i = 1; i <= order[0]; ++i) s = s (i > 1 ? "," : "") order[i] ":" count[list, order[i]]
                return s == "" ? "-" : s
            }
            BEGIN { deathOrder[0] = pieceOrder[0] = visitOrder[0] = leftOrder[0] = 0; mean = worst = "-"; used = 0 }
            { used = $2 }
            $3 == "death" { add("d", deathOrder, $5); ++deaths }
            $3 == "piece" { add("p", pieceOrder, $5) }
            $3 == "enter" { add("v", visitOrder, $5) }
            $3 == "left" && $4 == "piece" { add("l", leftOrder, $6) }
            $3 == "cost" { mean = $7; worst = $9 }
            $3 == "over" { result = $4; overUsed = $6; overDeaths = $8 }
            END {
                if (result != "") { used = overUsed; deaths = overDeaths }
                else if (rc == 124) result = "timeout"
                else result = "unfinished"
                # An exit the game never gives by itself: a crash.
                if (rc != 0 && rc != 1 && rc != 124) result = "crash " rc
                printf "%s\t%s\t%s\t%d\t%d\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", difficulty, seed, result, used,
                    deaths, joined("d", deathOrder), joined("p", pieceOrder), joined("v", visitOrder), secs,
                    mean, worst, rc, joined("l", leftOrder)
            }
        ' "$dir/journal.txt" >>"$out/missions.tsv"
    done
done
ap_room_names "$data/rooms.txt" >"$out/room-names.tsv"

# The table, the totals and rooms.tsv.
awk -F '\t' -v roomsOut="$out/rooms.tsv" '
    function clock(ms,   s) { s = int(ms / 1000); return sprintf("%d:%02d:%02d", int(s / 3600), int(s / 60) % 60, s % 60) }
    function named(list,   n, part, i, pair, s) {
        if (list == "-") return "-"
        n = split(list, part, ",")
        s = ""
        for (i = 1; i <= n; ++i) {
            split(part[i], pair, ":")
            s = s (i > 1 ? ", " : "") (pair[1] in name ? name[pair[1]] : "room " pair[1]) " " pair[2]
        }
        return s
    }
    # The median and the largest of the values v[1..n].
    function sorted(v, n,   i, j, t) {
        for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    }
    function median(v, n) { sorted(v, n); return n == 0 ? 0 : n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }
    function largest(v, n,   i, m) { m = 0; for (i = 1; i <= n; ++i) if (v[i] > m) m = v[i]; return m }
    function count(list, key, store,   n, part, i, pair) {
        if (list == "-") return
        n = split(list, part, ",")
        for (i = 1; i <= n; ++i) { split(part[i], pair, ":"); store[pair[1], key] += pair[2]; seen[pair[1]] = 1 }
    }
    function totals(label, key,   n, i, u, d, r, won, planMean, planWorst, m) {
        n = 0; won = 0; planMean = 0; planWorst = 0; m = 0
        for (i = 1; i <= missions; ++i) {
            if (key != "ALL" && mDiff[i] != key) continue
            ++n; u[n] = mUsed[i]; d[n] = mDeaths[i]; r[n] = mSecs[i]
            if (mResult[i] == "won") ++won
            if (mMean[i] != "-") { planMean += mMean[i]; ++m; if (mWorst[i] + 0 > planWorst) planWorst = mWorst[i] + 0 }
        }
        if (n == 0) return
        printf "%-10s %8d %5d %13s %10s %13s %9d %13.0f %11s %11s\n", label, n, won, clock(median(u, n)),
            clock(largest(u, n)), median(d, n), largest(d, n), median(r, n),
            m ? sprintf("%.0f", planMean / m) : "-", m ? planWorst : "-"
    }
    FILENAME ~ /room-names.tsv$/ { name[$1] = $2; rooms = $1 + 1 > rooms ? $1 + 1 : rooms; next }
    {
        ++missions
        mDiff[missions] = $1; mResult[missions] = $3; mUsed[missions] = $4; mDeaths[missions] = $5
        mSecs[missions] = $9; mMean[missions] = $10; mWorst[missions] = $11
        if (!($1 in difficultySeen)) { difficultySeen[$1] = 1; difficulty[++difficulties] = $1 }
        count($6, $1, deathsBy); count($6, "ALL", deathsBy)
        count($7, "ALL", piecesBy); count($8, "ALL", visitsBy); if (NF >= 13) count($13, "ALL", leftBy)
        if (missions == 1) {
            printf "%5s %-7s %-10s %9s %6s %8s %15s  %s | %s\n", "seed", "level", "result", "time used",
                "deaths", "real s", "plan mean/worst", "deaths by room", "pieces found by room"
        }
        printf "%5s %-7s %-10s %9s %6d %8.1f %15s  %s | %s\n", $2, $1, $3, clock($4), $5, $9,
            $10 == "-" ? "-" : sprintf("%.0f/%s us", $10, $11), named($6), named($7)
    }
    END {
        if (missions == 0) { print "no missions to report on"; exit 1 }
        printf "\nTotals (median and worst; a lost mission used all six hours, an unfinished one what it had used)\n"
        printf "%-10s %8s %5s %13s %10s %13s %9s %13s %11s %11s\n", "level", "missions", "won", "time median",
            "worst", "deaths median", "worst", "real s median", "plan mean", "plan worst"
        for (i = 1; i <= difficulties; ++i) totals(difficulty[i], difficulty[i])
        if (difficulties > 1) totals("ALL", "ALL")
        # Every room, most deaths first (the fewest visits first among equals).
        n = 0
        for (r in seen) order[++n] = r
        for (i = 2; i <= n; ++i)
            for (j = i; j > 1; --j) {
                a = order[j - 1]; b = order[j]
                if (deathsBy[a, "ALL"] > deathsBy[b, "ALL"] ||
                    (deathsBy[a, "ALL"] == deathsBy[b, "ALL"] && visitsBy[a, "ALL"] <= visitsBy[b, "ALL"])) break
                order[j - 1] = b; order[j] = a
            }
        header = "room\tname\tvisits\tdeaths\tpieces"
        for (k = 1; k <= difficulties; ++k) header = header "\tdeaths " difficulty[k]
        print header >roomsOut
        for (i = 1; i <= n; ++i) {
            r = order[i]
            line = r "\t" name[r] "\t" visitsBy[r, "ALL"] + 0 "\t" deathsBy[r, "ALL"] + 0 "\t" piecesBy[r, "ALL"] + 0
            for (k = 1; k <= difficulties; ++k) line = line "\t" deathsBy[r, difficulty[k]] + 0
            print line >roomsOut
        }
        printf "\nRooms with most deaths over all %d missions\n", missions
        printf "%6s %6s %14s %6s  %s\n", "deaths", "visits", "per 100 visits", "pieces", "room"
        shown = 0
        for (i = 1; i <= n && shown < 10; ++i) {
            r = order[i]
            if (deathsBy[r, "ALL"] == 0) break
            printf "%6d %6d %14.1f %6d  %s\n", deathsBy[r, "ALL"], visitsBy[r, "ALL"],
                visitsBy[r, "ALL"] ? 100 * deathsBy[r, "ALL"] / visitsBy[r, "ALL"] : 0, piecesBy[r, "ALL"], name[r]
            ++shown
        }
        if (shown == 0) print "  (nobody died)"
        # Rooms that were never entered are named too: a room nobody needs is dull.
        never = ""
        for (r = 0; r < rooms; ++r) if (!(r in seen)) never = never (never == "" ? "" : ", ") name[r]
        if (never != "") printf "Never entered: %s\n", never
        # Where lost missions left their last pieces: rooms the autoplayer
        # (or a player) cannot get the better of.
        kept = ""
        for (r = 0; r < rooms; ++r)
            if (leftBy[r, "ALL"] > 0) kept = kept (kept == "" ? "" : ", ") name[r] " " leftBy[r, "ALL"]
        if (kept != "") printf "Pieces left by lost missions: %s\n", kept
    }
' "$out/room-names.tsv" "$out/missions.tsv" | tee "$out/report.txt"

# The picture: mission time used per seed, grouped by difficulty, and the
# deaths per room over all missions, stacked by difficulty.
awk -F '\t' '
    function esc(s) { gsub(/&/, "\\&amp;", s); gsub(/</, "\\&lt;", s); gsub(/>/, "\\&gt;", s); return s }
    function text(x, y, s, attrs) { printf "<text x=\"%d\" y=\"%d\" %s>%s</text>\n", x, y, attrs, esc(s) }
    function rect(x, y, w, h, fill) { printf "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"%s\" stroke=\"none\"/>\n", x, y, w, h, fill }
    FILENAME ~ /rooms.tsv$/ {
        if (FNR == 1) { for (k = 6; k <= NF; ++k) { sub(/^deaths /, "", $k); level[k - 5] = $k }; levels = NF - 5; next }
        if ($4 == 0) next
        ++rooms; roomName[rooms] = $2; roomVisits[rooms] = $3; roomDeaths[rooms] = $4
        for (k = 6; k <= NF; ++k) roomLevel[rooms, k - 5] = $k
        if ($4 > maxDeaths) maxDeaths = $4
        next
    }
    {
        ++n; diff[n] = $1; seed[n] = $2; result[n] = $3; used[n] = $4
        if (n == 1 || diff[n] != diff[n - 1]) ++groups
    }
    END {
        bar = 16; gap = 6; groupGap = 28; left = 70; plotH = 240; top1 = 60
        width = left + n * (bar + gap) + groups * groupGap + 40
        if (width < 900) width = 900
        top2 = top1 + plotH + 110; rowH = 20; nameW = 230
        height = top2 + (rooms ? rooms : 1) * rowH + 30
        printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n", width, height
        rect(0, 0, width, height, "#ffffff")
        colour["won"] = "#2e8b57"; colour["lost"] = "#c0392b"; other = "#9a9a9a"
        text(left, 28, "Mission time used per seed (of 6 hours)", "font-size=\"16\" font-weight=\"bold\"")
        # The legend.
        lx = width - 330
        rect(lx, 16, 12, 12, colour["won"]); text(lx + 16, 27, "won", "")
        rect(lx + 60, 16, 12, 12, colour["lost"]); text(lx + 76, 27, "lost", "")
        rect(lx + 120, 16, 12, 12, other); text(lx + 136, 27, "? unfinished, T timeout, X crash", "")
        base = top1 + plotH
        for (h = 0; h <= 6; ++h) {
            y = base - h * plotH / 6
            printf "<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" stroke=\"%s\"/>\n", left - 4, y, width - 20, y, h ? "#e0e0e0" : "#404040"
            text(left - 8, y + 4, h " h", "text-anchor=\"end\"")
        }
        x = left + groupGap / 2
        for (i = 1; i <= n; ++i) {
            if (i > 1 && diff[i] != diff[i - 1]) x += groupGap
            if (i == 1 || diff[i] != diff[i - 1]) groupStart = x
            h = used[i] / 21600000 * plotH
            if (h > plotH) h = plotH
            if (h < 2) h = 2
            rect(x, base - h, bar, h, result[i] in colour ? colour[result[i]] : other)
            # What stopped a mission that was neither won nor lost.
            mark = result[i] ~ /^crash/ ? "X" : result[i] == "timeout" ? "T" : result[i] in colour ? "" : "?"
            if (mark != "") text(x + bar / 2, base - h - 4, mark, "text-anchor=\"middle\" font-weight=\"bold\"")
            text(x + bar / 2, base + 14, seed[i], "text-anchor=\"middle\" font-size=\"10\"")
            x += bar + gap
            if (i == n || diff[i + 1] != diff[i])
                text((groupStart + x - gap) / 2, base + 34, diff[i], "text-anchor=\"middle\" font-weight=\"bold\"")
        }
        text(left, base + 54, "seed", "fill=\"#606060\"")

        text(left, top2 - 14, "Deaths per room over all missions", "font-size=\"16\" font-weight=\"bold\"")
        shade["EASY"] = "#9ecae1"; shade["MEDIUM"] = "#3182bd"; shade["HARD"] = "#08306b"
        for (k = 1; k <= levels; ++k) {
            rect(width - 330 + (k - 1) * 90, top2 - 26, 12, 12, shade[level[k]])
            text(width - 314 + (k - 1) * 90, top2 - 15, level[k], "")
        }
        if (rooms == 0) text(left, top2 + 20, "nobody died", "")
        scale = maxDeaths ? (width - nameW - 200) / maxDeaths : 0
        for (r = 1; r <= rooms; ++r) {
            y = top2 + (r - 1) * rowH
            text(nameW - 8, y + 14, roomName[r], "text-anchor=\"end\"")
            x = nameW
            for (k = 1; k <= levels; ++k) { w = roomLevel[r, k] * scale; rect(x, y + 3, w, rowH - 6, shade[level[k]]); x += w }
            text(x + 6, y + 14, roomDeaths[r] (roomDeaths[r] == 1 ? " death" : " deaths") " in " roomVisits[r] (roomVisits[r] == 1 ? " visit" : " visits"), "fill=\"#404040\"")
        }
        print "</svg>"
    }
' "$out/rooms.tsv" "$out/missions.tsv" >"$out/report.svg"
echo "Written: $out/report.txt, $out/report.svg, $out/missions.tsv, $out/rooms.tsv" >&2
