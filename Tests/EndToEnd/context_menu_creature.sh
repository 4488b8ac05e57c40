#!/usr/bin/env bash
# A creature's context menu on a virtual X display: a right-click opens it, a size chosen there keeps
# the creature standing on the same spot, and Put Away takes it off the desktop.
exec bash "$(dirname "$0")/Support/kit_tests_on_virtual_display.sh" "$1" 'ContextMenuEndToEnd.*'
