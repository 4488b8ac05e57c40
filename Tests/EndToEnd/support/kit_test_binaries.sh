#!/usr/bin/env bash
# Prints the kit's test binaries (beside the app in the build tree) that have a case the gtest filter
# selects, one a line; fails, saying so, when none has.
# Usage: kit_test_binaries.sh <path of the app binary> <gtest filter>
set -u
folder="$(dirname "$1")/Tests"
filter="$2"
found=0
for tests in "$folder"/DesktopGlimmetsKit*Tests; do
  [ -x "$tests" ] || continue
  if "$tests" --gtest_list_tests --gtest_filter="$filter" 2>/dev/null | grep -q '^  '; then
    echo "$tests"
    found=1
  fi
done
if [ $found -eq 0 ]; then
  echo "no test binary in $folder has a case for '$filter'" >&2
  exit 1
fi
