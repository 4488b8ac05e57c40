#!/usr/bin/env bash
# Grumpy-cat solo gags on a virtual X display, the kit's cases with short delays: Sir Hissington's crown
# slips during his royal catastrophe and is back after it, Princess Displeasure's hand mirror shows during
# her beauty emergency only, and Grumbleton's fish plate shows beside his pad and then drops out of view.
set -u
binary="$1"
support="$(cd "$(dirname "$0")/support" && pwd)"
exec bash "$support/kit_tests_on_virtual_display.sh" "$binary" 'GrumpyCatGagsEndToEndX11.*'
