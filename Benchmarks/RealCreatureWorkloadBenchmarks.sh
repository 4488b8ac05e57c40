#!/usr/bin/env bash
# Builds and runs the real-creature workload benchmark on its own virtual X display (Xvfb, no
# compositor), from a fresh clone:
#   Benchmarks/RealCreatureWorkloadBenchmarks.sh [extra benchmark flags]
# GLIMMETS_BENCH_SECONDS sets the measured time per workload (default 10); BUILD_DIR the build folder
# (default build/default, configured with the default preset when missing).
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build/default}"
cd "$root"
if [ ! -f "$build/build.ninja" ]; then cmake --preset default >/dev/null; fi
cmake --build "$build" --parallel "${BUILD_PARALLEL:-3}" --target DesktopGlimmets RealCreatureWorkloadBenchmarks >/dev/null
export QT_QPA_PLATFORM=xcb
export GLIMMETS_RESOURCE_DIR="$build/Resources"
# Creatures of this run keep their settings and achievements to themselves.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$root/Tests/EndToEnd/support/virtual_display" "$build/Benchmarks/RealCreatureWorkloadBenchmarks" "$@"
