#!/usr/bin/env bash
# Zeviriz's joyride on a virtual X display: a part of penguin_joyrides.sh, as a script of its own so that
# it runs beside Vuzi's.
exec bash "$(dirname "$0")/penguin_joyrides.sh" "$1" zeviriz
