#!/usr/bin/env bash
# Hide, Hide Others and Show All on a virtual X display: our windows leave and come back on the server,
# and Hide Others asks the window manager (through the root window) to iconify another client's window
# while it leaves our own windows, docks and already iconified windows alone; Show All asks for that
# window back. The display has no window manager, so the test client hears the requests itself.
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'ApplicationHidingX11.*'
