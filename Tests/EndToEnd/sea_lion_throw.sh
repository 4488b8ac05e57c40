#!/usr/bin/env bash
# The Sea Lion thrown on a virtual X display: a part of sea_lion_on_the_desktop.sh, as a script of its own
# so that it runs beside the others.
exec bash "$(dirname "$0")/sea_lion_on_the_desktop.sh" "$1" throw
