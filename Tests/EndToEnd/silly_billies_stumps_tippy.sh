#!/usr/bin/env bash
# Stumps and Tippy, two of the Silly Billies, on a virtual X display: a part of
# silly_billies_on_the_desktop.sh, as a script of its own so that it runs beside the others.
exec bash "$(dirname "$0")/silly_billies_on_the_desktop.sh" "$1" stumps-tippy
