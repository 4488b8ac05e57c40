#!/usr/bin/env bash
# The scrapper and the shambler on a virtual X display: a part of
# survivors_and_zombies_on_the_desktop.sh, as a script of its own so that it runs beside the others.
exec bash "$(dirname "$0")/survivors_and_zombies_on_the_desktop.sh" "$1" scrapper-shambler
