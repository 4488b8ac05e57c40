#!/usr/bin/env bash
# The application shell under a virtual display: the launch sequence with its status item, the line
# for an unknown launch name, the clean stop on SIGTERM that saves the desktop, and the next launch
# that brings the same creature back at the same place.
set -u
binary="$1"
species="${GLIMMETS_E2E_SPECIES:-paratrooper}"
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
fresh_home

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$species" "$support" <<'SCRIPT'
set -u
binary="$1"; work="$2"; species="$3"; source "$4/app_on_virtual_display.sh"
prefs="$work/config/com.zentrova.DesktopGlimmets/com.zentrova.DesktopGlimmets.json"
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "--- $f"; cat "$f"; done; exit 1; }

# Starts the app with the given arguments, logging to $work/$name.log; sets $pid. Returns once the
# launch sequence has reached the status item.
start() {
  local name="$1"; shift
  "$binary" "$@" > "$work/$name.log" 2>&1 &
  pid=$!
  wait_until 20 log_has "$work/$name.log" "status item" || {
    kill -0 $pid 2>/dev/null || fail "$name: the app exited early"
    fail "$name: the launch never reached the status item"
  }
}

# SIGTERM, then a clean exit within 5 s.
stop() { stop_app $pid "$1" || fail "$1: no clean stop"; }

# Reads a preference of the standard suite ("" when absent); data values are decoded.
pref() {
  python3 - "$prefs" "$1" <<'PY'
import base64, json, sys
try:
    values = json.load(open(sys.argv[1]))
except OSError:
    values = {}
value = values.get(sys.argv[2], "")
if isinstance(value, dict) and "$data" in value:
    value = base64.b64decode(value["$data"]).decode()
print(value if not isinstance(value, float) else int(value))
PY
}

# The visible creature windows of the app: "x y width height" (y down), one per line. The control
# centre, the app's one ordinary window (its preferred window type is the normal one), is left out.
windows() {
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$X $Y $WIDTH $HEIGHT"
  done
}

# 1. An unknown launch name: one line on standard error, the default creature instead, a clean stop.
start unknown --glimmet no-such-glimmet
wait_until 10 log_has "$work/unknown.log" "^DesktopGlimmets: unknown Glimmet 'no-such-glimmet'. Catalog ids: .*paratrooper" \
  || fail "no unknown-name line"
log_has "$work/unknown.log" "status item shown|no system tray is available" || fail "no status item"
wait_until 20 has_visible_window $pid || fail "no window for the default creature"
stop unknown
[ "$(pref desktopglimmets.schema.version)" = "2" ] || fail "the preferences were not migrated at launch"

# 2. A named creature: shown, saved on SIGTERM, brought back at the same place.
start first --glimmet "$species"
wait_until 20 has_visible_window $pid || {
  log_has "$work/first.log" "cannot make $species yet|could not be made" && fail "'$species' cannot be built"
  fail "no creature window for $species"
}
# A first spawn drops in from a little above the floor; a creature in the air is not saved.
on_the_floor() {
  read -r wx wy ww wh < <(windows | head -1)
  [ -n "${wy:-}" ] && [ "$((wy + wh))" = "800" ]
}
wait_until 20 on_the_floor || fail "$species never stood on the floor"
stop first
x=$(pref "desktopglimmets.$species.origin.x"); y=$(pref "desktopglimmets.$species.origin.y")
[ -n "$x" ] && [ -n "$y" ] || fail "SIGTERM did not save the position of $species"
pref desktopglimmets.persist.v2 | grep -q "\"instanceId\":\"$species\"" || fail "SIGTERM did not save the roster"

# Move it along the floor as a user would have, then launch again.
python3 - "$prefs" "$species" <<'PY'
import json, sys
path, species = sys.argv[1], sys.argv[2]
values = json.load(open(path))
for prefix in ("desktopglimmets.", "macgrommles."):
    values[prefix + species + ".origin.x"] = 200.0
    values[prefix + species + ".origin.y"] = 96.0
json.dump(values, open(path, "w"))
PY
start second --glimmet "$species"
# The window at its restored place: x 200, feet 96 points above the bottom of the 800-pixel screen.
at_restored_place() {
  read -r wx wy ww wh < <(windows | head -1)
  [ "${wx:-}" = "200" ] && [ "$((800 - ${wy:-0} - ${wh:-0}))" = "96" ]
}
if ! wait_until 20 at_restored_place; then
  read -r wx wy ww wh < <(windows | head -1)
  [ -n "${wx:-}" ] || fail "no creature window on the second launch"
  fail "restored at x=$wx y=$((800 - wy - wh)) (y up), not at 200, 96"
fi
stop second
[ "$(pref "desktopglimmets.$species.origin.x")" = "200" ] || fail "the restored position was not saved again"
pref desktopglimmets.persist.v2 | grep -q '"originX":200' || fail "the roster does not hold the restored place"
echo "OK: $species shown, saved on SIGTERM and restored at the same place"
SCRIPT
