#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures Musivero beside two educational programs of the same kind (GCompris, Minuet) in one run on
# one display: time to the first window, resident memory after settling, CPU while left alone.
# Prints a table with our figures as ratios of theirs; asserts nothing.
#   xvfb-run -a -s "-screen 0 1024x768x24" bench/peers.sh BUILD_DIR
# Needs the Debian packages gcompris-qt and minuet.
set -euo pipefail
build=$(cd "${1:?usage: peers.sh BUILD_DIR}" && pwd)
settle=${SETTLE:-10}   # seconds before memory is read
span=${SPAN:-20}       # seconds over which CPU is measured
hz=$(getconf CLK_TCK)

# Milliseconds from start until a viewable window whose name matches $2 exists.
first_window() {
    local pid=$1 pattern=$2 start=$3 id
    while kill -0 "$pid" 2>/dev/null; do
        for id in $(xwininfo -root -tree 2>/dev/null | grep -iE "\"($pattern)" | grep -oE '^ *0x[0-9a-f]+' || true); do
            if xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
                echo $(( ($(date +%s%N) - start) / 1000000 ))
                return
            fi
        done
        sleep 0.01
    done
    echo -1
}
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }

# name, window-name pattern, working folder, command...
measure() {
    local name=$1 pattern=$2 dir=$3
    shift 3
    local start pid ms kib t0 t1
    start=$(date +%s%N)
    (cd "$dir" && exec "$@" >/dev/null 2>&1) &
    pid=$!
    ms=$(first_window "$pid" "$pattern" "$start")
    sleep "$settle"
    kib=$(rss "$pid")
    t0=$(ticks "$pid")
    sleep "$span"
    t1=$(ticks "$pid")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    printf '%s %s %s %s\n' "$name" "$ms" "$kib" "$(awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$span" 'BEGIN {printf "%.2f", 100 * d / hz / s}')"
}

# Each program once to warm the disk cache, so no first run pays for cold reads.
results=$(
    measure musivero 'MUSIVERO' "$build" "$build/musivero" >/dev/null
    measure musivero 'MUSIVERO' "$build" "$build/musivero"
    measure gcompris 'GCompris' /tmp /usr/games/gcompris-qt >/dev/null
    measure gcompris 'GCompris' /tmp /usr/games/gcompris-qt
    measure minuet 'Minuet' /tmp minuet >/dev/null
    measure minuet 'Minuet' /tmp minuet
)
# Ours again with the main menu up from the start and its tune playing: the figure the goals name.
menu=$(measure musivero-menu 'MUSIVERO' "$build" "$build/musivero" --scherm frmStart)

echo "$results"$'\n'"$menu" | awk '
    { ms[$1] = $2; kib[$1] = $3; cpu[$1] = $4 }
    END {
        printf "%-34s %10s %10s %10s\n", "figure", "Musivero", "GCompris", "Minuet"
        printf "%-34s %10d %10d %10d\n", "first window (ms)", ms["musivero"], ms["gcompris"], ms["minuet"]
        printf "%-34s %10.1f %10.1f %10.1f\n", "RSS after settling (MB)", kib["musivero"] / 1024, kib["gcompris"] / 1024, kib["minuet"] / 1024
        printf "%-34s %10.2f %10.2f %10.2f\n", "CPU left alone (% of a core)", cpu["musivero"], cpu["gcompris"], cpu["minuet"]
        printf "%-34s %10.1f %10.2f %10.2f\n", "RSS, main menu + tune (MB; ratio)", kib["musivero-menu"] / 1024, kib["musivero-menu"] / kib["gcompris"], kib["musivero-menu"] / kib["minuet"]
        printf "%-34s %10.2f\n", "CPU, main menu + tune (%)", cpu["musivero-menu"]
        printf "%-34s %10s %10.2f %10.2f\n", "first window, ratio", "", ms["musivero"] / ms["gcompris"], ms["musivero"] / ms["minuet"]
        printf "%-34s %10s %10.2f %10.2f\n", "RSS after settling, ratio", "", kib["musivero"] / kib["gcompris"], kib["musivero"] / kib["minuet"]
    }'
