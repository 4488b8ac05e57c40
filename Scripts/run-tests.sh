#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (unit, offscreen and end-to-end).
# Prints how long the build and the tests took.
set -euo pipefail
cd "$(dirname "$0")/.."
bash Scripts/install-dependencies.sh
cmake --preset default
build_start=$SECONDS
cmake --build --preset default --parallel "$(nproc)"
build_seconds=$((SECONDS - build_start))
echo "build time: $((build_seconds / 60))m $((build_seconds % 60))s"
test_start=$SECONDS
status=0
ctest --test-dir build/default --output-on-failure --parallel "$(nproc)" --no-tests=error || status=$?
test_seconds=$((SECONDS - test_start))
echo "build time: $((build_seconds / 60))m $((build_seconds % 60))s, test time: $((test_seconds / 60))m $((test_seconds % 60))s"
exit $status
