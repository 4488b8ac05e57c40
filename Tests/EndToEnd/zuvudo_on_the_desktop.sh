#!/usr/bin/env bash
# Zuvudo on a virtual X display. First the real app, started with no arguments on a fresh home: the
# guide setting is on by default, so Zuvudo comes, in a 104 x 80 window on the floor, with the guide's
# welcome in a bubble window above her (three lines wrapped at 240 points, its tail at the top of her
# window) that keeps centred over her as she walks; a real toss with the pointer records the pick-up
# and toss lessons and the guide moves on to the context menu; SIGTERM stops the app, her place is
# saved and no Paratrooper was ever spawned. Then the kit's end-to-end case, which reads the bubble's
# text, pets her with a real click and opens her menu.
set -u
binary="$1"
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
fresh_home

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; source "$support/app_on_virtual_display.sh"
prefs="$work/config/com.zentrova.DesktopGlimmets/com.zentrova.DesktopGlimmets.json"
fail() { echo "FAIL: $*"; cat "$work/app.log"; [ -f "$prefs" ] && cat "$prefs"; exit 1; }

# The app's visible windows other than the control centre (an ordinary window): "x y width height",
# all read at one moment, so that a walking Zuvudo and her bubble are seen where they stand together.
windows() { python3 "$support/x11_tool.py" windows "$1"; }
# Zuvudo's window: 104 x 80. "x y".
dog() { windows "$1" | awk '$3 == 104 && $4 == 80 { print $1, $2; found = 1 } END { exit !found }'; }
on_the_floor() { local d; d=$(dog "$1") && [ $(( ${d#* } + 80 )) -eq 800 ]; }

# A preference of the standard suite, "" when absent.
pref() {
  python3 - "$prefs" "$1" <<'PY'
import json, sys
try:
    values = json.load(open(sys.argv[1]))
except (OSError, ValueError):
    values = {}
value = values.get(sys.argv[2], "")
print(int(value) if isinstance(value, (int, float)) and not isinstance(value, bool) else value)
PY
}
guide_step_is() { [ "$(pref desktopglimmets.settings.pack.zuvudo-glimmet-guide.guideStep)" = "$1" ]; }
tossed() {
  local mask; mask=$(pref desktopglimmets.settings.pack.zuvudo-glimmet-guide.guideAchievements)
  [ -n "$mask" ] && [ $(( mask & 3 )) -eq 3 ]
}

"$binary" > "$work/app.log" 2>&1 &
pid=$!
python3 "$support/x11_tool.py" watch $pid 120 > "$work/seen" &
watcher=$!
wait_until 20 on_the_floor $pid || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 80 window on the floor"; }
tossed && fail "the guide counted a toss before anyone tossed her"

# Watches her and her bubble: the welcome (at least three lines, wide) must show centred over her with
# its tail 13 to 14 points into the top of her window, and a bubble must stay centred over her at
# places of her walk at least 12 points apart. The welcome does not stay long, so her windows are
# watched from the launch on, each look reading them all at one moment; the looks are judged here.
judged() {
  python3 - "$work/seen" > "$work/judgement" <<'PY'
import sys
welcome, places = False, set()
for line in open(sys.argv[1]):
    windows = [tuple(int(v) for v in w.split()) for w in line.strip().split(";") if w.strip()]
    dogs = [w for w in windows if w[2:] == (104, 80)]
    if not dogs:
        continue
    dx, dy = dogs[0][:2]
    for bx, by, bw, bh in (w for w in windows if w[2:] != (104, 80)):
        if abs((2 * bx + bw) - (2 * dx + 104)) > 12:
            sys.exit(f"a bubble at {bx},{by} {bw}x{bh} is not centred over her at {dx},{dy}")
        if not 13 <= by + bh - dy <= 14:
            sys.exit(f"a bubble at {bx},{by} {bw}x{bh} is not at the top of her window at {dx},{dy}")
        welcome = welcome or (bh >= 55 and bw >= 200)
        places.add(dx)
span = max(places) - min(places) if places else 0
print(f"welcome seen: {welcome}; her bubble followed her along {span} points, seen at {len(places)} places")
sys.exit(0 if welcome and span >= 12 else 1)
PY
}
# A misplaced bubble fails at once; otherwise the looks are judged again until they show enough.
enough_seen() {
  judged 2> "$work/misplaced" && return 0
  [ -s "$work/misplaced" ] && fail "$(cat "$work/misplaced")"
  return 1
}
wait_until 60 enough_seen || fail "$(cat "$work/judgement")"
kill $watcher
echo "OK: the welcome showed above her and her bubble followed her walk ($(cat "$work/judgement"))"

# A toss with the real pointer: pressed on her body, flung up and to the right, let go.
wait_until 10 on_the_floor $pid || fail "she did not stand on the floor"
read -r dx dy < <(dog $pid)
gx=$(( dx + 52 )); gy=$(( dy + 56 ))
xdotool mousemove $gx $gy mousedown 1 sleep 0.05 \
  mousemove $(( gx + 8 )) $(( gy - 20 )) sleep 0.02 mousemove $(( gx + 16 )) $(( gy - 40 )) sleep 0.02 \
  mousemove $(( gx + 24 )) $(( gy - 60 )) sleep 0.02 mousemove $(( gx + 32 )) $(( gy - 80 )) sleep 0.02 \
  mouseup 1 mousemove 20 20
wait_until 10 tossed || fail "the toss was not recorded as the guide's lessons"
wait_until 30 guide_step_is 3 || fail "the guide did not move on to the context menu after the toss"
wait_until 10 on_the_floor $pid || fail "she did not land"
echo "OK: tossing her recorded the pick-up and toss lessons and moved the guide on"

stop_app $pid "zuvudo" || fail "no clean stop"
[ -n "$(pref desktopglimmets.zuvudo.origin.x)" ] || fail "her place was not saved"
python3 - "$prefs" <<'PY' || fail "a Paratrooper was spawned"
import base64, json, sys
values = json.load(open(sys.argv[1]))
def text(value):
    if isinstance(value, dict) and "$data" in value:
        return base64.b64decode(value["$data"]).decode()
    return json.dumps(value)
found = [key for key, value in values.items() if "paratrooper" in key or "paratrooper" in text(value)]
roster = json.loads(text(values["desktopglimmets.persist.v2"]))
species = [instance["speciesId"] for instance in roster["instances"]]
if found or species != ["zuvudo"]:
    sys.exit("paratrooper in %s; the desktop held %s" % (found, species))
PY
echo "OK: SIGTERM saved her place; the desktop held Zuvudo alone and no Paratrooper"
SCRIPT
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$binary" 'ZuvudoEndToEndX11.*'
