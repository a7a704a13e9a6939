#!/usr/bin/env bash
# The balance run of every strategy, and its plots:
#
#     bash tools/plot_balance.sh [HOURS] [OUT] [--draw-only]
#
# builds the game in Release (build/release), plays HOURS of simulated time (168, a week, unless
# given) with the greedy, no-video, engaged, casual and idle strategies (`brontavo --simulate`, reports in
# OUT/<strategy>/, OUT defaulting to build/balance), and draws with gnuplot
# docs/balance/economy.png (credits and income per second, log scale) and
# docs/balance/progress.png (docks bought and fight reached), one line per strategy.
# --draw-only draws from the reports already in OUT (runs of HOURS) without playing again.
set -euo pipefail
cd "$(dirname "$0")/.."
hours="${1:-168}"
out="${2:-build/balance}"
draw_only="${3:-}"
source tools/deps.sh
brontavo_install_deps "${BRONTAVO_PLOT_PACKAGES[@]}"
strategies=(greedy no-video engaged casual idle)
# The five runs side by side: each is one thread, and a three-week greedy run alone takes minutes.
play_all() {
    brontavo_install_deps
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build/release -j"$(( $(nproc) < 6 ? $(nproc) : 6 ))" --target brontavo >/dev/null
    mkdir -p "$out"
    local pids=() s i
    for s in "${strategies[@]}"; do
        build/release/brontavo --simulate "$hours" --strategy "$s" --report "$out/$s" >"$out/$s.log" 2>&1 &
        pids+=($!)
    done
    for i in "${!strategies[@]}"; do
        wait "${pids[$i]}" || {
            echo "error: the ${strategies[$i]} run failed; its output is in $out/${strategies[$i]}.log" >&2
            exit 1
        }
    done
}
if [ "$draw_only" = "--draw-only" ]; then
    for s in "${strategies[@]}"; do
        [ -f "$out/$s/run.csv" ] || { echo "error: --draw-only: $out/$s/run.csv not found" >&2; exit 1; }
    done
else
    play_all
fi
mkdir -p docs/balance
# One line per strategy over each of the report's columns named below; x is simulated hours on a
# log scale, so the first minutes and the last days both show.
plot_column() {
    local column="$1" title="$2" plots="" s
    for s in "${strategies[@]}"; do
        plots+="${plots:+, }'$out/$s/run.csv' every ::1 using (\$2/60):$column with steps lw 2 title '$s'"
    done
    echo "set title '$title'; plot $plots"
}
gnuplot <<GNUPLOT
set datafile separator ','
set terminal pngcairo size 1200,900 font 'DejaVu Sans,11'
set key top left
set grid
set logscale x
set xrange [1.0/60:$hours]
set xlabel 'simulated hours (log scale)'
set output 'docs/balance/economy.png'
set multiplot layout 2,1
set logscale y
set format y '10^{%L}'
$(plot_column 3 'credits in the wallet (log scale)')
$(plot_column 4 'income per second as the top bar shows it (log scale)')
unset multiplot
set output 'docs/balance/progress.png'
set multiplot layout 2,1
unset logscale y
set format y '%g'
set yrange [0:*]
$(plot_column 5 'docks bought')
$(plot_column 8 'fight reached (the newest fight open to play)')
unset multiplot
GNUPLOT
echo "plots: docs/balance/economy.png docs/balance/progress.png; reports in $out/"
