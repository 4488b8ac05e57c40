#!/usr/bin/env bash
# Runs the walking-creature panel benchmark on a virtual X display without a compositor.
#   Benchmarks/WindowingPanelBenchmarks.sh [build dir] [extra benchmark flags]
set -eu
build="${1:-build/default}"
shift || true
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
# The panel benchmarks of the windowing program (a filter given after the script's own wins).
exec xvfb-run -a -s "-screen 0 1280x800x24" "$build/Benchmarks/WindowingBenchmarks" \
  --benchmark_filter='^BM_(WalkingCreatureHosts|PlainQtWindowsMovedByQWidget)' "$@"
