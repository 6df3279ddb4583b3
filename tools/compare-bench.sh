#!/bin/sh
# The window benchmark of an older commit beside this tree's, on this
# machine, alternately, so that a baseline is never taken from another
# machine or another hour:
#   sh tools/compare-bench.sh 285564e [filter] [rounds]
# builds the commit in its own worktree (build-compare/<commit>) and this
# tree in build (Release, benchmarks on), then runs each round base first,
# then this tree, pinned to one core.
set -eu
base=$1
filter=${2:-Keystroke}
rounds=${3:-3}
here=$(pwd)
tree="$here/build-compare/$base"
[ -d "$tree" ] || git worktree add --detach "$tree" "$base"
for dir in "$tree" "$here"; do
    cmake -S "$dir" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DDRAVOLIN_BUILD_BENCHMARKS=ON >/dev/null
    cmake --build "$dir/build" -j "$(nproc)" --target window_bench >/dev/null
done
core=$(( $(nproc) - 1 ))
i=1
while [ "$i" -le "$rounds" ]; do
    for dir in "$tree" "$here"; do
        echo "== round $i: $(git -C "$dir" rev-parse --short HEAD)$( [ "$dir" = "$here" ] && echo ' (this tree)')"
        QT_QPA_PLATFORM=offscreen taskset -c "$core" "$dir/build/bench/window_bench" \
            --benchmark_filter="$filter" 2>/dev/null | grep '^BM_'
    done
    i=$((i + 1))
done
