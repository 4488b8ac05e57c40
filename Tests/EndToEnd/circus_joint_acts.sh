#!/usr/bin/env bash
# The circus acts on a virtual X display, read back from the X server: a ball dropped on the cannon's
# mouth is unmapped and, on a click, mapped again at the muzzle and moving; a balloon the clown lets go is
# mapped once and unmapped when dropped back on his hand; the clown carries the sea lion into the cannon
# and shoots it out; the hiding clown's window is directly below his target's in the stacking order.
set -u
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'CircusJointActsEndToEnd.*'
