#!/usr/bin/env bash
# Dedaz carrying Viraze on a virtual X display: the kit's ride test with the application's roster and
# art (DedazJoyrideEndToEnd): Viraze let go over the truck's bed is unmapped and the truck draws the
# two of them, the occupied truck is thrown and lands with him aboard, and "Split" maps Viraze again
# 12 points beside the truck on its floor line; put away while aboard, he does not come back.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
exec bash "$here/support/kit_tests_on_virtual_display.sh" "$binary" 'DedazJoyrideEndToEnd.*'
