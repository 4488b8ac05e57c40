#!/usr/bin/env bash
# Vav's leaf and puddle: a part of zuzoro_rozav_props.sh, as a script of its own so that it runs beside Zira's.
exec bash "$(dirname "$0")/zuzoro_rozav_props.sh" "$1" ame
