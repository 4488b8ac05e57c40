#!/usr/bin/env bash
# Ghostie, the bottom-edge puppet whose click plays its boo, on a virtual X display: a part of
# bottom_edge_puppets.sh, as a script of its own so that it runs beside the others.
exec bash "$(dirname "$0")/bottom_edge_puppets.sh" "$1" ghostie
