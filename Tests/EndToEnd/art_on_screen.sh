#!/usr/bin/env bash
# Props in pixel art on a virtual X display, with the application's world-object coordinator and prop
# panels around a stand-in owner: every kind and picture of a prop is put on the floor through the
# coordinator's placement step; once its panel draws the sprite, the pixels read back from the X server
# hold none of the stand-in drawing's flat colours and the sprite's own colours over a fifth of the panel.
# Each of the forty bobblehead desk toys is spawned from the catalogue: its panel shows at least 40 colours
# that each cover 12 pixels or more (its layered art; the flat placeholder shows about two dozen) and none
# of the placeholder's body colour.
set -u
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'GlimmetArtOnScreenX11.*'
