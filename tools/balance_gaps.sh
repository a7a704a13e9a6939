#!/usr/bin/env bash
# The milestones of balance runs side by side, and the longest stretch in each run with nothing
# new reached (the time between two consecutive milestones of milestones.csv):
#
#     bash tools/balance_gaps.sh REPORT_DIR...
#
# Each REPORT_DIR is a `brontavo --simulate ... --report DIR` output. Prints, per run, the largest
# gap in hours with the two milestones around it, and how long the run went on after its last
# milestone (a run that stalls shows it there), then the table of every milestone in hours.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 REPORT_DIR..." >&2; exit 2; }
for dir in "$@"; do
    [ -f "$dir/milestones.csv" ] && [ -f "$dir/run.csv" ] || { echo "error: $dir/milestones.csv or run.csv not found" >&2; exit 1; }
done
ends=""
for dir in "$@"; do
    ends+="$(tail -n 1 "$dir/run.csv" | awk -F, '{ printf "%s=%.4f ", $1, $2 / 60 }')"
done
for dir in "$@"; do tail -n +2 "$dir/milestones.csv" | sort -t, -k4,4g; done | awk -F, -v ends="$ends" '
    BEGIN { n = split(ends, pairs, " "); for (i = 1; i <= n; ++i) { split(pairs[i], kv, "="); runEnd[kv[1]] = kv[2] } }
    {
        run = $1; name = $2; hours = $4 + 0
        if (!(run in seen)) { seen[run] = 1; runs[++nruns] = run; last[run] = 0; lastName[run] = "start" }
        if (hours - last[run] > gap[run]) { gap[run] = hours - last[run]; from[run] = lastName[run]; to[run] = name }
        last[run] = hours; lastName[run] = name
        if (!(name in known)) { known[name] = 1; names[++nnames] = name }
        at[run, name] = hours
        end[run] = hours
    }
    END {
        for (r = 1; r <= nruns; ++r) {
            run = runs[r]
            printf "%s: largest gap %.2f h, from %s to %s; last milestone (%s) at %.1f h, %.1f h before the run ended\n",
                   run, gap[run], from[run], to[run], lastName[run], end[run], runEnd[run] - end[run]
        }
        printf "\n| milestone |"
        for (r = 1; r <= nruns; ++r) printf " %s |", runs[r]
        printf "\n|---|"
        for (r = 1; r <= nruns; ++r) printf "---|"
        printf "\n"
        for (n = 1; n <= nnames; ++n) {
            printf "| %s |", names[n]
            for (r = 1; r <= nruns; ++r) {
                key = runs[r] SUBSEP names[n]
                if (key in at) printf " %.3g |", at[key]; else printf " — |"
            }
            printf "\n"
        }
    }'
