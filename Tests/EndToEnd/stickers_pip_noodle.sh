#!/usr/bin/env bash
# Pip Chinchilla and Noodle Ferret, two of the stickers, each in its art on a virtual X display: a part of
# stickers_and_sandwiches.sh, as a script of its own so that it runs beside the others.
exec bash "$(dirname "$0")/stickers_and_sandwiches.sh" "$1" pip-noodle
