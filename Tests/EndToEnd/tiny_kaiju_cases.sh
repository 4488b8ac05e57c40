#!/usr/bin/env bash
# The tiny kaiju's kit cases on a virtual X display: a part of tiny_kaiju_on_the_desktop.sh, as a script
# of its own so that it runs beside the others.
exec bash "$(dirname "$0")/tiny_kaiju_on_the_desktop.sh" "$1" cases
