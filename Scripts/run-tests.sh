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
# The end-to-end scripts run side by side, each on an X server of its own: at most one for every two
# cores (at least one), so that the unit tests keep cores of their own and a script under load still sees
# its creatures move in time. GLIMMETS_E2E_DISPLAYS sets another number.
cores=$(nproc)
displays=${GLIMMETS_E2E_DISPLAYS:-$(( cores / 2 > 1 ? cores / 2 : 1 ))}
resources="$PWD/build/default/test-resources.json"
printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": [{"id": "0", "slots": %d}]}]}\n' \
  "$displays" > "$resources.tmp" && mv "$resources.tmp" "$resources"
test_start=$SECONDS
status=0
ctest --test-dir build/default --output-on-failure --parallel "$cores" --resource-spec-file "$resources" \
  --no-tests=error || status=$?
test_seconds=$((SECONDS - test_start))
echo "build time: $((build_seconds / 60))m $((build_seconds % 60))s, test time: $((test_seconds / 60))m $((test_seconds % 60))s"
exit $status
