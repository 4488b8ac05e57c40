#!/usr/bin/env bash
# Writes cmake/DesktopGlimmetsFunctionOrder.txt: the program's functions that run while it starts and
# while one creature lives, which the linker lays out together at the front of the program's code.
# Runs the built app (one Paratrooper, on a virtual display, with a fresh home) and the one-creature
# benchmark under valgrind's callgrind, and keeps every function of the program that either ran.
# Needs valgrind (apt-get install valgrind) and a build (cmake --build --preset default).
# Usage: Scripts/update-function-order.sh [build folder]   (default: build/default)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/default}" && pwd)"
app="$build/DesktopGlimmets"
bench="$build/Benchmarks/RealCreatureWorkloadBenchmarks"
command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 1; }
for program in "$app" "$bench"; do
  [ -x "$program" ] || { echo "$program is not built" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
export XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/runtime" GLIMMETS_RESOURCE_DIR="$build/Resources"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
callgrind=(valgrind --tool=callgrind --demangle=no --dump-instr=no --compress-strings=no --compress-pos=no)

# The app: until its creature's window shows, then some seconds of the creature living, then a clean quit.
"$root/Tests/EndToEnd/support/virtual_display" bash -s "$app" "$work" "${callgrind[@]}" <<'SCRIPT'
set -u
app="$1"; work="$2"; shift 2
"$@" --callgrind-out-file="$work/app.out" "$app" --glimmet paratrooper > "$work/app.log" 2>&1 &
pid=$!
deadline=$(( $(date +%s) + 300 ))
until [ -n "$(xdotool search --onlyvisible --pid $pid 2>/dev/null)" ]; do
  [ "$(date +%s)" -lt "$deadline" ] || { echo "the app showed no window" >&2; cat "$work/app.log" >&2; kill -9 $pid; exit 1; }
  kill -0 $pid 2>/dev/null || { echo "the app exited early" >&2; cat "$work/app.log" >&2; exit 1; }
  sleep 1
done
sleep 20
kill -TERM $pid
wait $pid
SCRIPT

GLIMMETS_BENCH_SECONDS=6 "$root/Tests/EndToEnd/support/virtual_display" \
  "${callgrind[@]}" --callgrind-out-file="$work/bench.out" "$bench" --benchmark_filter=one-creature > "$work/bench.log" 2>&1 \
  || { cat "$work/bench.log" >&2; exit 1; }

python3 - "$root/cmake/DesktopGlimmetsFunctionOrder.txt" "$app" "$work/app.out" "$bench" "$work/bench.out" <<'PY'
import os, sys
out, runs = sys.argv[1], sys.argv[2:]
names = set()
for program, profile in zip(runs[0::2], runs[1::2]):
    program = os.path.realpath(program)
    ob = None
    for line in open(profile, errors="replace"):
        if line.startswith("ob="):
            ob = os.path.realpath(line[3:].strip())
        elif line.startswith("fn=") and ob == program:
            name = line[3:].strip().split("'")[0]  # callgrind marks recursion levels after a quote
            if not name.startswith("0x") and " " not in name:  # no address or "(below main)"
                names.add(name)
with open(out + ".new", "w") as f:
    f.write("".join(name + "\n" for name in sorted(names)))
os.replace(out + ".new", out)
print(f"{len(names)} functions in {out}")
PY
