#!/usr/bin/env bash
# The second ten quits of quit_during_decodes.sh, as a script of its own so that it runs beside the first.
exec bash "$(dirname "$0")/quit_during_decodes.sh" "$1" second
