#!/usr/bin/env bash
# The creature host on a virtual X display: one creature spawned by id stands on the bottom of the
# screen, falls and lands when put in the air, and is back at its saved place after a restart; the X
# server's own window geometry and input shape are checked as well.
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'WindowingEndToEnd.*'
