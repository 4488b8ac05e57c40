#!/usr/bin/env bash
# Runs the walking-creature panel benchmark on a virtual X display without a compositor.
#   Benchmarks/WindowingPanelBenchmarks.sh [build dir] [extra benchmark flags]
set -eu
build="${1:-build/default}"
shift || true
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 1280x800x24" "$build/Benchmarks/WindowingPanelBenchmarks" "$@"
