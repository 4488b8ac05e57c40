#!/usr/bin/env bash
# Measures a cold build: a fresh clone of this checkout's HEAD in a temporary folder, configured with the
# default preset and built whole (app, tests, benchmarks) without ccache, at the given parallelism.
# Prints the wall time and the CPU time of the build (configure excluded).
#   Scripts/measure-cold-build.sh [jobs]        (default: the number of processors)
# Pin it to some cores with taskset, e.g. `taskset -c 0,1 bash Scripts/measure-cold-build.sh 2`.
# KEEP_BUILD=1 keeps the clone and its build and prints where they are.
set -euo pipefail
jobs="${1:-$(nproc)}"
root="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
if [ "${KEEP_BUILD:-0}" != 1 ]; then trap 'rm -rf "$work"' EXIT; fi
git clone --quiet --no-hardlinks "$root" "$work/src"
git -C "$work/src" checkout --quiet "$(git -C "$root" rev-parse HEAD)"
cd "$work/src"
export CCACHE_DISABLE=1
cmake --preset default -DGLIMMETS_USE_CCACHE=OFF -DCMAKE_CXX_COMPILER_LAUNCHER= >"$work/configure.log"
TIMEFORMAT='%R %U %S'
if ! { time cmake --build build/default --parallel "$jobs" >"$work/build.log" 2>&1; } 2>"$work/time"; then
  tail -n 30 "$work/build.log" >&2
  echo "the build failed (log above)" >&2
  exit 1
fi
read -r wall user sys <"$work/time"
steps=$(grep -o '^\[[0-9]*/[0-9]*\]' "$work/build.log" | tail -n 1 | tr -d '[]' | cut -d/ -f2)
units=$(grep -c 'Building CXX' "$work/build.log" || true)
printf 'cold build of %s at -j %s, without ccache: %s build steps, %s units compiled\n' \
  "$(git rev-parse --short HEAD)" "$jobs" "$steps" "$units"
awk -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN {
  printf "wall time: %dm %02ds\n", w / 60, w % 60
  printf "CPU time:  %dm %02ds (user %dm %02ds, system %dm %02ds)\n", (u + s) / 60, (u + s) % 60, u / 60, u % 60, s / 60, s % 60
}'
if [ "${KEEP_BUILD:-0}" = 1 ]; then echo "build kept in $work/src/build/default"; fi
