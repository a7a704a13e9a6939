#!/usr/bin/env bash
# The soak: plays the greedy strategy headless for DAYS simulated days (30 unless given) and
# checks that the game stays healthy over the whole run:
#
#     bash tools/soak.sh [DAYS] [BUILD_DIR]
#
# - no amount becomes NaN or infinite (the run itself stops with the value's name, checked every
#   simulated minute);
# - resident memory and the number of scene objects stay flat: their highest value over the last
#   three quarters of the run is at most what the first quarter reached, plus a small margin
#   (16 MB of memory for the allocator's slack, no object at all);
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
# Columns of run.csv: 12 rss_kb, 13 scene_objects, 14 save_bytes.
awk -F, -v rows="$(( days * 1440 ))" '
    NR == 1 { next }
    { n++; quarter = (n <= rows / 4) }
    quarter  { if ($12 > rss1) rss1 = $12; if ($13 > obj1) obj1 = $13 }
    !quarter { if ($12 > rss2) rss2 = $12; if ($13 > obj2) obj2 = $13 }
    { if ($14 > save) save = $14 }
    END {
        printf "soak: %d minutes; memory %d -> %d KB, scene objects %d -> %d, largest save %d bytes\n",
               n, rss1, rss2, obj1, obj2, save
        bad = 0
        if (n != rows) { print "soak: FAILED, " n " rows for " rows " minutes"; bad = 1 }
        if (rss2 > rss1 + 16384) { print "soak: FAILED, resident memory grew past the first quarter by more than 16 MB"; bad = 1 }
        if (obj2 > obj1) { print "soak: FAILED, the scene holds more objects than in the first quarter"; bad = 1 }
        if (save > 65536) { print "soak: FAILED, the save grew past 64 KiB"; bad = 1 }
        exit bad
    }' "$report/run.csv"
echo "soak: passed"
