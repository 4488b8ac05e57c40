#!/usr/bin/env bash
# Rirarez's "Chill right", spring toy and "Chill left" on a virtual X display: a part of
# rirarez_on_the_desktop.sh, as a script of its own so that it runs beside the others.
exec bash "$(dirname "$0")/rirarez_on_the_desktop.sh" "$1" spring
