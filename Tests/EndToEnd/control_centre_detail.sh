#!/usr/bin/env bash
# The creature detail card on a virtual X display, in the kit's end-to-end case over the real delegate,
# the application's catalogue, the desktop's achievement recording and a real Paratrooper window: with
# one landing recorded, the Paratrooper's "Info…" brings the control centre forward on its card ("On
# Desktop", "1 unlocked"); a related creature's card opens and Back returns.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep captures of the screen ("-card" and "-related"
# before ".png").
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" \
  'ControlCentreDetailEndToEndX11.InfoOpensTheParatroopersCardAndARelatedCardReturnsWithBack'
