#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program attacked as a stranger on the same machine or a damaged install would: each case
# on a private Xvfb display, with its log lines, how long it took and what happened.
# Run from the source folder after a build: bench/hostile-start.sh [build folder]
set -u
build=$(realpath "${1:-build}")
top=$(mktemp -d /tmp/musivero-hostile.XXXXXX)
chmod 755 "$top" # another user (nobody) holds a lock in here
display=:63
Xvfb $display -screen 0 1024x768x24 -listen tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$top"' EXIT
sleep 1
runtime=$top/run
mkdir -m 0700 "$runtime"
export DISPLAY=$display XDG_RUNTIME_DIR=$runtime SDL_AUDIODRIVER=dummy QT_LOGGING_RULES='musivero.*.debug=false'

now() { date +%s.%N; }
since() { printf '%.2f' "$(echo "$(now) - $1" | bc)"; }
# A copy of the program in a folder of its own, its media linked (or copied, to be damaged).
program_folder() {
    local folder=$1; mkdir -p "$folder"
    cp "$build/musivero" "$folder/"
    [ "${2:-}" = with-sound ] && cp "$build/musivero-sound.so" "$folder/"
    for m in Beeld Beeld2 Beeld3 Data Geluid Geluid2; do ln -s "$build/$m" "$folder/$m"; done
}
# Starts a program, waits, ends it by SIGTERM; prints lines, seconds from SIGTERM to its end, status.
run_and_end() {
    local name=$1 wait=$2; shift 2
    local err=$top/$name.err
    (cd "$(dirname "$1")" && exec "$@" 2>"$err") & local pid=$!
    sleep "$wait"
    local alive=yes; kill -0 $pid 2>/dev/null || alive=no
    local t=$(now); kill -TERM $pid 2>/dev/null
    local i=0; while kill -0 $pid 2>/dev/null && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done
    local ended=$(since "$t"); wait $pid; local rc=$?
    printf '%-34s alive after %ss: %-3s  end %5ss  rc %3d  lines %d\n' "$name" "$wait" "$alive" "$ended" $rc \
        "$(grep -vc '^This plugin\|^QStandardPaths' "$err")"
    grep -v '^This plugin\|^QStandardPaths' "$err" | sed 's/^/    | /' | head -3
}

echo "== the sound module"
program_folder "$top/A/X"
mkdir -p "$top/A/lib/x86_64-linux-gnu/musivero"
cp "$build/tests/test_planted_module.so" "$top/A/lib/x86_64-linux-gnu/musivero/musivero-sound.so"
MUSIVERO_PLANTED_MARK=$top/A/ran run_and_end planted-in-dotdot-lib 4 "$top/A/X/musivero" --venster
echo "    planted code ran: $([ -e "$top/A/ran" ] && echo YES || echo no)"
for cut in 30000 60000; do
    program_folder "$top/C$cut"
    head -c $cut "$build/musivero-sound.so" >"$top/C$cut/musivero-sound.so"
    run_and_end "module-cut-at-$cut" 4 "$top/C$cut/musivero" --venster
done
program_folder "$top/H"
cp "$build/tests/test_planted_module.so" "$top/H/musivero-sound.so"
MUSIVERO_PLANTED_HANG=1 MUSIVERO_PLANTED_MARK=$top/H/loading run_and_end module-load-hangs 4 "$top/H/musivero" --venster
echo "    module was loading: $([ -e "$top/H/loading" ] && echo yes || echo NO)"
mkfifo "$top/fifo"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$top/fifo run_and_end device-is-a-fifo 4 "$build/musivero" --venster

echo "== the lock"
shared=$top/shared; mkdir -m 1777 "$shared"
sleep 60 & victim=$!
echo $victim >"$shared/musivero-display-63.lock"; chown 65534:65534 "$shared/musivero-display-63.lock"
setpriv --reuid=65534 --regid=65534 --clear-groups flock "$shared/musivero-display-63.lock" sleep 30 &
holder=$!
sleep 0.5
XDG_RUNTIME_DIR=$shared run_and_end shared-runtime-folder 3 "$build/musivero" --venster
echo "    victim alive: $(kill -0 $victim 2>/dev/null && echo yes || echo NO)"
kill $victim $holder 2>/dev/null
"$build/musivero" --venster 2>"$top/first.err" & first=$!
sleep 3
for spelling in :63 :63.0 unix:63; do
    t=$(now); DISPLAY=$spelling "$build/musivero" --venster 2>"$top/second.err"; rc=$?
    printf '%-34s second start rc %d after %ss: %s\n' "second start on $spelling" $rc "$(since "$t")" "$(grep -v '^QStandardPaths' "$top/second.err" | head -1)"
done
kill -STOP $first
t=$(now)
"$build/musivero" --venster 2>"$top/third.err" & third=$!
while ! grep -q 'antwoordt niet' "$top/third.err" && kill -0 $third 2>/dev/null; do sleep 0.05; done
printf '%-34s answer after %ss: %s\n' "first frozen (SIGSTOP)" "$(since "$t")" "$(grep -v '^QStandardPaths' "$top/third.err" | head -1)"
sleep 2; echo "    second runs on its own: $(kill -0 $third 2>/dev/null && echo yes || echo NO)"
kill -TERM $third; wait $third
kill -CONT $first; kill -TERM $first; wait $first

echo "== pictures and folders"
for kind in pipe sparse; do
    folder=$top/P$kind; program_folder "$folder" with-sound; rm "$folder/Beeld2"; cp -r "$build/Beeld2" "$folder/Beeld2"
    for copy in "$folder"/Beeld2/*@2x.png; do
        rm "$copy"
        if [ $kind = pipe ]; then mkfifo "$copy"; else
            /usr/bin/python3 - "$copy" <<'PY'
import struct, sys, zlib
def chunk(kind, data): return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
with open(sys.argv[1], 'wb') as f:
    f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 8, 8, 8, 2, 0, 0, 0)))
    for _ in range(4):  # four unknown chunks of 2 GB each, holes on disk
        f.write(struct.pack('>I', 0x7fffffff) + b'quIt'); f.seek(0x7fffffff + 4, 1)
    f.write(b'\0')
PY
        fi
    done
    run_and_end "sharper-copies-are-${kind}s" 4 "$folder/musivero" --scherm frmMusivero7a --schaal 2
done
folder=$top/F; program_folder "$folder" with-sound; rm "$folder/Geluid"; cp -r "$build/Geluid" "$folder/Geluid"
(cd "$folder/Geluid" && seq 1 200000 | sed 's/^/stray/' | xargs touch)
/usr/bin/time -f '    peak RSS %M KiB, CPU %U+%S s' bash -c "$(declare -f now since run_and_end); top=$top; run_and_end 200000-strays-in-Geluid 4 $folder/musivero --venster" 2>&1
/usr/bin/time -f '    peak RSS %M KiB, CPU %U+%S s (the same start, ordinary folder)' bash -c "$(declare -f now since run_and_end); top=$top; run_and_end ordinary-start 4 $build/musivero --venster" 2>&1
