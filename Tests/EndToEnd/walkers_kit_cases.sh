#!/usr/bin/env bash
# The kit's end-to-end cases of the plain walkers on a virtual X display: a part of
# walkers_on_the_desktop.sh, as a script of its own so that it runs beside the app's launches.
exec bash "$(dirname "$0")/walkers_on_the_desktop.sh" "$1" kit
