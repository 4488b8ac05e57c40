#!/usr/bin/env bash
# Vaziver and his pencil: a part of tiny_kaiju_props.sh, as a script of its own so that it runs beside
# the mug.
exec bash "$(dirname "$0")/tiny_kaiju_props.sh" "$1" pencil
