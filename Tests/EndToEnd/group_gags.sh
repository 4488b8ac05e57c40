#!/usr/bin/env bash
# The cats' and goats' group gags on a virtual X display with the application's roster and real hosts
# (the kit's GroupGagsEndToEnd cases): Crankles and Tiny Fury take their hiss poses in turn while the
# battle runs and none once "glimmet.crankles.hiss-battle" is false in the preferences; a click that
# makes Tippy faint topples the two goats standing beside it, one after the other, 0.48 s apart.
set -u
binary="$1"
support="$(cd "$(dirname "$0")/support" && pwd)"
exec bash "$support/kit_tests_on_virtual_display.sh" "$binary" 'GroupGagsEndToEnd.*'
