#!/usr/bin/env bash
# Settings' "Reset this computer's Glimmets data…" and the companion's cloud record. Installed into a
# temporary prefix whose build information switches cloud sync on, the program is packaged: a confirmed
# reset leaves the paratrooper's tombstone as the record "current" in the private cloud folder (a reset
# time, zero meters, false flags) and the status says the cloud record was updated. Run from the build
# folder, where cloud sync stays off, the same reset writes nothing into the folder and the status says
# the companion record could not be updated.
set -u
binary="$1"
build="$(cd "$(dirname "$binary")" && pwd)"
binary="$build/$(basename "$binary")"
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done; exit 1; }
for tool in cmake xdotool xprop python3 Xvfb; do
  command -v "$tool" >/dev/null || fail "$tool is missing; run bash Scripts/install-dependencies.sh"
done

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 || fail "cmake --install failed"
info=$(find "$prefix" -path '*GlimmetsFamily_DesktopGlimmets/BundleInfo.json' | head -n 1)
[ -n "$info" ] || fail "the installed resources hold no BundleInfo.json"
printf '{\n  "TuckitGrommlesEnableCloudKit": true\n}\n' > "$info"

run_reset() {  # <program> <name>: one reset through the settings, the app's log in $work/<name>.log
  rm -rf "$work/home" "$work/runtime" "$work/tmp"
  mkdir -p "$work/home" "$work/runtime" "$work/tmp" "$work/cloud"
  chmod 700 "$work/runtime" "$work/tmp"
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
  XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp" \
  GLIMMETS_MANAGED_PREFERENCES_PATH="$work/managed.json" GLIMMETS_CLOUD_DATABASE_DIR="$work/cloud" \
    "$here/support/virtual_display" bash -s "$1" "$work" "$here" "$2" <<'SCRIPT'
set -u
app="$1"; work="$2"; here="$3"; name="$4"
unset QT_QPA_PLATFORM GLIMMETS_RESOURCE_DIR GLIMMETS_SPAWN XDG_CURRENT_DESKTOP DESKTOP_SESSION
pid=
fail() { echo "FAIL ($name): $*"; [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; cat "$work/$name.log"; exit 1; }
# shellcheck source=support/app_on_virtual_display.sh
source "$here/support/app_on_virtual_display.sh"
is_ordinary() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$"; }
# The visible control centre: "id x y width height".
control_centre() {
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    is_ordinary "$w" || continue
    [ "$(xdotool getwindowname "$w")" = "DesktopGlimmets" ] || continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$w $X $Y $WIDTH $HEIGHT"
    return 0
  done
  return 1
}
has_control_centre() { control_centre >/dev/null; }
confirmation() { xdotool search --onlyvisible --name "^Reset this computer’s Glimmets data" 2>/dev/null | head -n 1; }
has_confirmation() { [ -n "$(confirmation)" ]; }
finished() { grep -q "GlimmetSettings: device reset finished" "$work/$name.log"; }

cd "$work"
"$app" > "$work/$name.log" 2>&1 &
pid=$!
wait_until 30 has_control_centre || fail "no control-centre window"
read -r wid wx wy ww wh < <(control_centre)
# Settings is the third item of the sidebar; Privacy & Data, the last entry of the settings' table of
# contents, scrolls the reset button into view; the button opens the confirmation. Repeated until the
# confirmation shows, as each step waits for the one before to be drawn.
ask_for_reset() {
  xdotool mousemove $((wx + 112)) $((wy + 202)) click 1
  xdotool mousemove $((wx + 321)) $((wy + 236)) click 1
  xdotool mousemove $((wx + 470)) $((wy + 563)) click 1
  wait_until 2 has_confirmation
}
wait_until 20 ask_for_reset || fail "the reset asked for no confirmation"
# Return presses the dialog's default button, Reset Data.
xdotool windowfocus --sync "$(confirmation)" key Return
wait_until 20 finished || fail "the reset did not finish"
kill -TERM "$pid"
stopped() { ! kill -0 "$pid" 2>/dev/null; }
wait_until 10 stopped || fail "the app ignored SIGTERM"
wait "$pid" || fail "exit code $?"
SCRIPT
}

# 1. Installed, with cloud sync switched on.
run_reset "$prefix/bin/DesktopGlimmets" installed || exit 1
record="$work/cloud/current.json"
[ -f "$record" ] || fail "the installed app's reset left no record \"current\" in the cloud folder"
python3 - "$record" <<'PY' || fail "the cloud record is not the companion's tombstone: $(cat "$record")"
import json, sys
document = json.load(open(sys.argv[1]))
assert document["recordType"] == "TuckitCompanion", document
fields = {key: list(value.values())[0] for key, value in document["fields"].items()}
assert fields["speciesId"] == "paratrooper", fields
reset = fields["deletedAt"]
assert reset > 1.7e9, fields
for key in ("originUpdatedAt", "careUpdatedAt", "careLastTick"):
    assert fields[key] == reset, (key, fields)
for key in ("hunger", "energy", "happiness", "originX", "originY", "playCount",
            "unlockedStickerDazovov", "isGlimmetVisible", "isGrommleVisible"):
    assert fields[key] == 0, (key, fields)
PY
grep -q "GlimmetSettings: device reset finished: Reset this computer’s Glimmets data and updated the private companion cloud record.$" \
  "$work/installed.log" || fail "the installed app's status does not say the cloud record was updated"

# 2. From the build folder: cloud sync stays off.
rm -rf "$work/cloud"
run_reset "$binary" build || exit 1
[ -z "$(ls -A "$work/cloud" 2>/dev/null)" ] || fail "the build folder's reset wrote into the cloud folder: $(ls "$work/cloud")"
grep -q "GlimmetSettings: device reset finished: Reset this computer’s Glimmets data. Private companion cloud could not be updated" \
  "$work/build.log" || fail "the build folder's status does not say the companion record could not be updated"
echo "OK: the installed app tombstoned the companion's cloud record; the build folder's app wrote nothing and said so"
