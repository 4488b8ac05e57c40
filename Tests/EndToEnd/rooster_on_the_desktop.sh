#!/usr/bin/env bash
# The Rooster: a part of pirate_and_rooster_on_the_desktop.sh, as a script of its own so that it runs
# beside the Pirate.
exec bash "$(dirname "$0")/pirate_and_rooster_on_the_desktop.sh" "$1" rooster
