#!/usr/bin/env bash
# Professor Scribbles, Rex Tape and Sir Ludwig, the bottom-edge puppets that only rest and bob, on a
# virtual X display: a part of bottom_edge_puppets.sh, as a script of its own so that it runs beside the others.
exec bash "$(dirname "$0")/bottom_edge_puppets.sh" "$1" trio
