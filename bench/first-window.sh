#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time from start to the first painted window: the program beside a bare Qt window, warm (its files in
# the page cache) and cold (the page cache dropped before every start, which needs root). Each start is
# timed by the X server's own events (bench/first_window.cpp), so loading the libraries counts.
# Prints every run and, per case, min / median / max and the program's median over the bare window's.
# Asserts nothing.
#   xvfb-run -a -s "-screen 0 1024x768x24" bench/first-window.sh BUILD_DIR [PROGRAM_FOLDER] [RUNS]
# PROGRAM_FOLDER holds a musivero binary and its media (default: the build folder), so an older build
# can be measured beside the same bare window. RUNS defaults to 7.
set -euo pipefail
build=$(cd "${1:?usage: first-window.sh BUILD_DIR [PROGRAM_FOLDER] [RUNS]}" && pwd)
program=$(cd "${2:-$build}" && pwd)
runs=${3:-7}
watch=$build/bench/bench_first_window
bare=$build/bench/bench_bare_window
[ -x "$watch" ] || { echo "first-window.sh: $watch is not built (needs libx11-dev, libxdamage-dev)" >&2; exit 2; }

# A runtime folder of its own keeps Qt quiet and gives the program's one-instance lock a place.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
export SDL_AUDIODRIVER=dummy

cold() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "first-window.sh: dropping the page cache needs root; cold runs skipped" >&2
        return 1
    fi
    sync
    echo 3 >/proc/sys/vm/drop_caches
}

# case name, then the command; prints "name paint_ms" per run (the map time is in the raw line).
once() {
    local name=$1 mode=$2
    shift 2
    [ "$mode" = cold ] && { cold || return 0; }
    local times
    times=$(cd "$program" && "$watch" -- "$@" 2>/dev/null) || true
    echo "$name-$mode ${times:-"-1 -1"}"
}

results=$(
    for mode in warm cold; do
        # One start of each first, so the warm runs find everything in the cache.
        [ "$mode" = warm ] && { once bare warm "$bare" >/dev/null; once musivero warm "$program/musivero" >/dev/null; }
        for ((i = 0; i < runs; ++i)); do
            once bare "$mode" "$bare"
            once musivero "$mode" "$program/musivero"
        done
    done
)
echo "$results" | awk '{ printf "%-14s map %7.1f ms  paint %7.1f ms\n", $1, $2, $3 }'
echo
echo "$results" | awk '
    { n[$1]++; v[$1, n[$1]] = $3 }
    function median(k,   i, j, t, a, m) {
        m = n[k]
        for (i = 1; i <= m; i++) a[i] = v[k, i]
        for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        lo[k] = a[1]; hi[k] = a[m]
        return m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
    }
    END {
        printf "%-8s %-10s %5s %8s %8s %8s %18s\n", "start", "program", "runs", "min", "median", "max", "median / bare"
        split("warm cold", modes, " ")
        for (x = 1; x <= 2; x++) {
            mode = modes[x]
            if (!n["bare-" mode]) continue
            b = median("bare-" mode)
            printf "%-8s %-10s %5d %8.1f %8.1f %8.1f\n", mode, "bare Qt", n["bare-" mode], lo["bare-" mode], b, hi["bare-" mode]
            m = median("musivero-" mode)
            printf "%-8s %-10s %5d %8.1f %8.1f %8.1f %18.2f\n", mode, "musivero", n["musivero-" mode], lo["musivero-" mode], m, hi["musivero-" mode], m / b
        }
    }'
