#!/usr/bin/env bash
# My Collection's controls on a virtual X display, in the kit's end-to-end cases over the real delegate,
# the application's catalogue and real creature windows. A first launch types "para" through the X
# server and keeps only the shelves that match, asks Surprise Me for a creature that then appears,
# saves Duve and the Paratrooper as the desk set "Work", brings both back after Put Away All and folds
# Recent; a second launch, a new process over the same preferences, finds Recent still folded. Then the
# real app: an earlier version's folded Recent flag becomes the folded shelf at its first launch, and it
# stops cleanly.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the captures ("-search", "-desksets" and "-restart"
# before ".png").
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
source "$here/support/app_on_virtual_display.sh"
shared=$(mktemp -d)
trap 'rm -rf "$shared"' EXIT
export GLIMMETS_E2E_PREFERENCES="$shared/standard.json"

# 1. The kit's two launches, each in a fresh home but over the one preferences file.
bash "$here/support/kit_tests_on_virtual_display.sh" "$binary" \
  'ControlCentreCollectionEndToEndX11.FirstRunSearchesSurprisesKeepsADeskSetAndFoldsRecent' || exit 1
bash "$here/support/kit_tests_on_virtual_display.sh" "$binary" \
  'ControlCentreCollectionEndToEndX11.AfterARestartRecentIsStillFoldedAndTheDeskSetKept' || exit 1
unset GLIMMETS_E2E_PREFERENCES

# 2. The real app over preferences an earlier version left: Recent folded by the old flag.
fresh_home
prefs_dir="$XDG_CONFIG_HOME/com.zentrova.DesktopGlimmets"
mkdir -p "$prefs_dir"
prefs="$prefs_dir/com.zentrova.DesktopGlimmets.json"
printf '%s\n' '{"desktopglimmets.collection.recentExpanded": false, "desktopglimmets.collection.collapsedSectionIds": ["pack:silly-turtles"]}' > "$prefs"
"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$here" "$prefs" <<'SCRIPT'
set -u
binary="$1"; work="$2"; here="$3"; prefs="$4"
source "$here/support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; cat "$prefs"; kill -KILL $pid 2>/dev/null; exit 1; }

carried_over() {
  python3 - "$prefs" <<'PY'
import json, sys
try:
    prefs = json.load(open(sys.argv[1]))
except (OSError, ValueError):
    sys.exit(1)
ok = (prefs.get("desktopglimmets.collection.collapsedSectionIds") == ["pack:silly-turtles", "recent"]
      and prefs.get("desktopglimmets.collection.recentExpanded.migratedToCollapsedIds.v1") is True
      and prefs.get("desktopglimmets.collection.recentExpanded") is False)
sys.exit(0 if ok else 1)
PY
}

"$binary" --glimmet duve > "$work/app.log" 2>&1 &
pid=$!
wait_until 15 window_or_exit $pid || fail "no window at launch"
kill -0 $pid 2>/dev/null || fail "the app ended at launch"
wait_until 10 carried_over || fail "the old Recent flag was not carried over to the folded shelves"
stop_app $pid "the real app" || exit 1
carried_over || fail "the carried-over shelves were lost at quit"
echo "OK: the real app folded Recent from the earlier version's flag and kept it"
SCRIPT
