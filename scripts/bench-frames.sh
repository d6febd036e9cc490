#!/usr/bin/env bash
# The analysis frame against the lean reference frame: runs the processing benchmark's frame
# benchmarks in several separate processes (default 7; give another count as the argument) and
# prints, per FFT length, the medians over the processes of each one's medians. Separate
# processes because FFTW may measure a different plan in each, and because the memory a
# process gets moves the cost of both frames by up to 15 % from one process to the next;
# within a process the two run alternately in runs of 32 frames.
set -euo pipefail
cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-4}"
bash scripts/build.sh mivra_process_bench >/dev/null

runs="${1:-7}"
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for _ in $(seq "$runs"); do
    build/bench/mivra_process_bench --benchmark_filter='^(frameBlock|frameRatio|referenceFrame)/' 2>/dev/null \
        | grep -a '^| [0-9]* (' >>"$results"
done

echo "Medians over $runs processes (ratio: median, and the lowest and highest process)"
echo
echo "| N (rate, Hz) | processBlock of one hop (µs) | lean reference frame (µs) | ratio | ratio range | same values |"
echo "|---|---|---|---|---|---|"
awk -F'|' '
    function median(list,   n, a, i, j, t) {
        n = split(list, a, " ")
        for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] + 0 > a[j] + 0; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    function extreme(list, wantMax,   n, a, i, m) {
        n = split(list, a, " "); m = a[1]
        for (i = 2; i <= n; ++i) if (wantMax ? a[i] + 0 > m + 0 : a[i] + 0 < m + 0) m = a[i]
        return m
    }
    {
        key = $2; gsub(/^ +| +$/, "", key)
        if (!(key in ours)) order[++count] = key
        ours[key] = ours[key] " " $3; ref[key] = ref[key] " " $4; ratio[key] = ratio[key] " " $5
        same[key] = same[key] (index($6, "bit for bit") ? "" : "x")
    }
    END {
        for (i = 1; i <= count; ++i) {
            k = order[i]
            printf "| %s | %.2f | %.2f | %.3f | %.3f–%.3f | %s |\n", k, median(ours[k]), median(ref[k]),
                   median(ratio[k]), extreme(ratio[k], 0), extreme(ratio[k], 1), same[k] == "" ? "bit for bit, every process" : "NOT in every process"
        }
    }' "$results"
