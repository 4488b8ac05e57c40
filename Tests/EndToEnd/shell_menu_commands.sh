#!/usr/bin/env bash
# The application's menus on a virtual X display: every item of the menu bar reaches its command
# (settings, hide and show, the control centre and its Marketplace, put away, close and minimize the
# active window, quit), and a setting changed in the settings window is in the preferences file for the
# next launch.
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'ShellMenusEndToEnd.*'
