#!/usr/bin/env bash
# Zavo's Lounge and Attach ▸ Focused window ▸ Up on a virtual X display: a part of zavo_on_the_desktop.sh,
# as a script of its own so that it runs beside his walk.
exec bash "$(dirname "$0")/zavo_on_the_desktop.sh" "$1" lounge-attach
