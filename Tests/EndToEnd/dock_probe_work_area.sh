#!/usr/bin/env bash
# The Dock probe on a virtual X display: when the root window's work area changes (xprop sets
# _NET_WORKAREA as a desktop panel's window manager would), the application samples the Dock again.
if ! command -v xprop >/dev/null; then echo "xprop is not installed"; exit 1; fi
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'DockProbeScreenChangeX11.*'
