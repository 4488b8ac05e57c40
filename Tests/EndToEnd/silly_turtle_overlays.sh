#!/usr/bin/env bash
# Duvived's saucer and Didida's T-rex on a virtual X display, started through their models: the saucer
# window stands directly above Duvived for the beam and is gone after it; the T-rex rises at the dig
# site, chases Didida off one edge and he comes back at the other; no overlay is counted afterwards.
# Fails when the filter runs no case or skips one.
set -u
bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'SillyTurtleOverlaysX11.*'
