#!/usr/bin/env bash
# The soak: plays the greedy strategy headless for DAYS simulated days (30 unless given) and
# checks that the game stays healthy over the whole run:
#
#     bash tools/soak.sh [DAYS] [BUILD_DIR]
#
# - no amount becomes NaN or infinite (the run itself stops with the value's name, checked every
#   simulated minute);
# - resident memory stays flat: its highest value over the last three quarters of the run is at
#   most what the first quarter reached plus 16 MB (the allocator's slack);
# - the number of scene objects stays flat between milestones: the campaign adds objects as it
#   goes (a ship more in a dock, a kind more in a shop, an enemy more in a fight), so over every
#   stretch of two hours or more between two milestones of milestones.csv (the last one running
#   to the end of the run) the highest count of its last three quarters is at most what its first
#   quarter reached, not one object more (the three minutes before a milestone count with it: a
#   fight recorded as won was played, its screens open, in the minute before);
# - the save stays bounded: never above 64 KiB.
#
# BUILD_DIR (build/release unless given) is configured in Release if it is new, and the game is
# brought up to date there; the test command runs one simulated day of it.
set -euo pipefail
cd "$(dirname "$0")/.."
days="${1:-30}"
build="${2:-build/release}"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(( $(nproc) < 6 ? $(nproc) : 6 ))" --target brontavo >/dev/null
report="$build/soak-${days}d"
hours=$(( days * 24 ))
echo "soak: $days simulated days of greedy play ($build/brontavo --simulate $hours --strategy greedy --report $report)"
if ! "$build/brontavo" --simulate "$hours" --strategy greedy --report "$report" >"$report.log" 2>&1; then
    echo "soak: FAILED, the run stopped:" >&2
    grep "brontavo:" "$report.log" >&2 || tail -5 "$report.log" >&2
    exit 1
fi
# Columns of run.csv: 2 minute, 12 rss_kb, 13 scene_objects, 14 save_bytes; of milestones.csv: 3 minute.
awk -F, -v rows="$(( days * 1440 ))" '
    FNR == 1 { next }
    FNR == NR { mark[++marks] = $3 + 0; next }
    { n++; quarter = (n <= rows / 4) }
    quarter  { if ($12 > rss1) rss1 = $12 }
    !quarter { if ($12 > rss2) rss2 = $12 }
    { if ($14 > save) save = $14 }
    {
        # The stretch between milestones this minute falls in, and whether in its first quarter.
        minute = $2 + 0
        if ($13 > objects) objects = $13
        while (k < marks && mark[k + 1] <= minute) ++k
        from = k ? mark[k] : 0
        to = k < marks ? mark[k + 1] : rows
        if (to - from < 120) next
        # The fight a milestone records is played in the minutes before it is won, its screens
        # and enemies with it: those minutes belong to what the milestone brings.
        if (k < marks && to - minute <= 3) next
        if (minute - from < (to - from) / 4) { if ($13 > first[k]) first[k] = $13 }
        else if ($13 > later[k]) { later[k] = $13; laterAt[k] = minute }
    }
    END {
        printf "soak: %d minutes; memory %d -> %d KB, scene objects at most %d, largest save %d bytes\n",
               n, rss1, rss2, objects, save
        bad = 0
        if (n != rows) { print "soak: FAILED, " n " rows for " rows " minutes"; bad = 1 }
        if (rss2 > rss1 + 16384) { print "soak: FAILED, resident memory grew past the first quarter by more than 16 MB"; bad = 1 }
        for (s in later)
            if (later[s] > first[s]) {
                printf "soak: FAILED, %d scene objects at minute %d, %d in the first quarter of the stretch from minute %d\n",
                       later[s], laterAt[s], first[s], s ? mark[s] : 0
                bad = 1
            }
        if (save > 65536) { print "soak: FAILED, the save grew past 64 KiB"; bad = 1 }
        exit bad
    }' "$report/milestones.csv" "$report/run.csv"
echo "soak: passed"
