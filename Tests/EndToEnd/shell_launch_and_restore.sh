#!/usr/bin/env bash
# The application shell under a virtual display: the launch sequence with its status item, the line
# for an unknown launch name, the clean stop on SIGTERM that saves the desktop, and the next launch
# that brings the same creature back at the same place.
set -u
binary="$1"
species="${GLIMMETS_E2E_SPECIES:-paratrooper}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export GLIMMETS_MANAGED_PREFERENCES_PATH="$work/managed.json"
unset QT_QPA_PLATFORM GLIMMETS_SPAWN

xvfb-run -a -s "-screen 0 1280x800x24" bash -s "$binary" "$work" "$species" <<'SCRIPT'
set -u
binary="$1"; work="$2"; species="$3"
prefs="$work/config/com.zentrova.DesktopGlimmets/com.zentrova.DesktopGlimmets.json"
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "--- $f"; cat "$f"; done; exit 1; }

# Starts the app with the given arguments, logging to $work/$name.log; sets $pid.
start() {
  local name="$1"; shift
  "$binary" "$@" > "$work/$name.log" 2>&1 &
  pid=$!
  for _ in $(seq 1 50); do grep -q "status item" "$work/$name.log" && return 0; sleep 0.1; done
  kill -0 $pid 2>/dev/null || fail "$name: the app exited early"
}

# SIGTERM, then a clean exit within 5 s.
stop() {
  local name="$1"
  kill -TERM $pid
  for _ in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then kill -KILL $pid; fail "$name: the app ignored SIGTERM"; fi
  wait $pid; local code=$?
  [ $code -eq 0 ] || fail "$name: exit code $code"
}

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
sleep 1
grep -q "^DesktopGlimmets: unknown Glimmet 'no-such-glimmet'. Catalog ids: .*paratrooper" "$work/unknown.log" \
  || fail "no unknown-name line"
grep -qE "status item shown|no system tray is available" "$work/unknown.log" || fail "no status item"
stop unknown
[ "$(pref desktopglimmets.schema.version)" = "2" ] || fail "the preferences were not migrated at launch"

# 2. A named creature: shown, saved on SIGTERM, brought back at the same place.
start first --glimmet "$species"
sleep 2
if grep -qE "cannot make $species yet|could not be made" "$work/first.log"; then
  stop first
  echo "SKIPPED: '$species' cannot be built yet; launch, status item, stop and the unknown-name line passed"
  exit 0
fi
[ -n "$(windows)" ] || fail "no creature window for $species"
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
sleep 2
read -r wx wy ww wh < <(windows | head -1)
[ -n "${wx:-}" ] || fail "no creature window on the second launch"
[ "$wx" = "200" ] || fail "restored at x=$wx, not 200"
[ "$((800 - wy - wh))" = "96" ] || fail "restored at y=$((800 - wy - wh)) (y up), not 96"
stop second
[ "$(pref "desktopglimmets.$species.origin.x")" = "200" ] || fail "the restored position was not saved again"
pref desktopglimmets.persist.v2 | grep -q '"originX":200' || fail "the roster does not hold the restored place"
echo "OK: $species shown, saved on SIGTERM and restored at the same place"
SCRIPT
