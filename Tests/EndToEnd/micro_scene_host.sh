#!/usr/bin/env bash
# The micro-scenes on a virtual X display, read back from the X server: a fight begun between the two
# stick fighters maps three panels over them, and a press on one unmaps them and leaves both opaque; a
# low-bridge crossing ends after its 3.2 s with none of its panels mapped. The application begins no
# scene, so the kit's tests begin them.
set -u
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'MicroSceneEndToEndX11.*'
