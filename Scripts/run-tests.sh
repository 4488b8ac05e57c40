#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (unit, offscreen and end-to-end).
set -euo pipefail
cd "$(dirname "$0")/.."
bash Scripts/install-dependencies.sh
cmake --preset default
cmake --build --preset default --parallel "$(nproc)"
ctest --test-dir build/default --output-on-failure --parallel "$(nproc)" --no-tests=error
