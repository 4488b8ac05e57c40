#!/usr/bin/env bash
# The Sleeper and Marmalade the cat on a virtual X display. Spawned with --glimmet sleeper, the Sleeper lies
# on the floor in its art's colours; picked up with the real pointer it follows the pointer up, and let
# go it falls and lands on the floor again, and the achievements' progress file under $XDG_DATA_HOME then
# holds "sleeper.firstLanding" with one more landing counted than before the throw. Spawned with --glimmet
# pets-marmalade, the cat walks along the floor in her art's orange (not a pixel of her placeholder's
# colours); picked up and let go she falls, lands, sits about 2 s where she came down and walks on. Set
# GLIMMETS_E2E_SCREENSHOT to a path: the screen captures are kept there with -asleep, -held, -landed,
# -walking, -cat-held and -cat-landed before the .png.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
art="$here/../../Art/sleeper"
[ -f "$art/species.txt" ] || { echo "missing $art/species.txt"; exit 1; }
cat_art="$here/../../Art/pets-marmalade"
[ -f "$cat_art/species.txt" ] || { echo "missing $cat_art/species.txt"; exit 1; }
source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
colour() { sed -nE "s/^\s+\S #([0-9a-f]{6}) $2\$/\1/p" "$1/species.txt"; }
blanket=$(colour "$art" blanket),$(colour "$art" "blanket stripe"),$(colour "$art" "blanket light")
case "$blanket" in ,*|*,|*,,*|"") echo "FAIL: a blanket colour is missing from $art/species.txt"; exit 1 ;; esac
fur=$(colour "$cat_art" fur),$(colour "$cat_art" "fur light"),$(colour "$cat_art" "fur shadow"),$(colour "$cat_art" stripe)
case "$fur" in ,*|*,|*,,*|"") echo "FAIL: a fur colour is missing from $cat_art/species.txt"; exit 1 ;; esac
# The placeholder cat's orange, stripe, cream and pink.
placeholder=ed8c2e,b85214,fae6c7,f59ead

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "${GLIMMETS_E2E_SCREENSHOT:-}" \
  "$blanket" "$fur" "$placeholder" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; keep="$4"; blanket="$5"; fur="$6"; placeholder="$7"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: sleeper: $*"; cat "$work/app.log"; exit 1; }
floor=800
progress="$XDG_DATA_HOME/com.zentrova.DesktopGlimmets/Achievements/progress.json"

# The creature's panel as "x y width height".
panel() { python3 "$support/x11_tool.py" windows $pid 2>/dev/null | awk '$3 == 104 && $4 == 80 { print; found = 1; exit } END { exit !found }'; }
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge $((floor - 2)) ]; }
high_up() { local p; p=($(panel)) && [ $((p[1] + p[3])) -le $((floor - 150)) ]; }
pixels_of() {
  local c
  c=($(python3 "$support/x11_tool.py" window-count $pid 104 80 "$1" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
shows() { [ "$(pixels_of "$1")" -ge "$2" ]; }
keep_screen() { [ -z "$keep" ] || python3 "$support/x11_tool.py" screenshot "${keep%.png}-$1.png" >/dev/null; }
# How many landings progress.json counts so far (0 without the file).
landings() {
  python3 - "$progress" <<'PY' 2>/dev/null || echo 0
import json, sys
records = json.load(open(sys.argv[1]))["records"]
print(max([r.get("count", 0) for r in records if r["id"] == "sleeper.repeatedLanding"] or [0]))
PY
}
first_landing_unlocked() {
  python3 - "$progress" <<'PY' 2>/dev/null
import json, sys
records = json.load(open(sys.argv[1]))["records"]
first = [r for r in records if r["id"] == "sleeper.firstLanding"]
sys.exit(0 if first and "unlockedAt" in first[0] else 1)
PY
}
counted_more_than() { [ "$(landings)" -gt "$1" ]; }
# lift_and_let_go <capture name>: presses the creature's middle, lifts it with the real pointer and lets
# go once it is seen up there. On a busy machine the press may come before the panel takes pointer
# events: the whole gesture is tried again.
lift_and_let_go() {
  local attempt step x y p
  for attempt in 1 2 3; do
    p=($(panel)) || return 1
    x=$((p[0] + 52)); y=$((p[1] + 50))
    xdotool mousemove $x $y mousedown 1
    for step in 1 2 3 4 5 6 7 8; do xdotool mousemove $x $((y - step * 40)); done
    if wait_until 10 high_up; then
      keep_screen "$1"; xdotool mouseup 1 mousemove 1270 10; return 0
    fi
    xdotool mouseup 1
    wait_until 10 on_floor || true
  done
  return 1
}

"$binary" --glimmet sleeper > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 80 panel on the floor"; }
log_has "$work/app.log" "unknown Glimmet" && fail "sleeper is not in the catalogue"
wait_until 15 shows "$blanket" 300 || fail "the sleeper's art is not on the screen ($(pixels_of "$blanket") blanket pixels)"
keep_screen asleep
echo "OK: the sleeper lies on the floor in its art's colours"
# A landing at launch may already be counted (or still be on its way to the file): wait for the count to
# settle before the throw.
counted() { [ "$(landings)" = "$1" ]; }
holds_steady() { local n; n=$(landings); holds_for 1500 counted "$n"; }
wait_until 15 holds_steady || fail "the landing count does not settle"
before=$(landings)

# Picked up at the press, it follows the pointer up; the pointer lets go once it is seen up there. On a
# busy machine the press may come before the panel takes pointer events: the whole gesture is retried.
lift_and_let_go held || fail "the sleeper did not follow the pointer up"
echo "OK: picked up, the sleeper follows the pointer up"
wait_until 15 on_floor || fail "the thrown sleeper did not land on the floor"
wait_until 10 shows "$blanket" 300 || fail "the landed sleeper's art is not on the screen"
keep_screen landed
echo "OK: let go, the sleeper falls and lands on the floor"
wait_until 15 counted_more_than "$before" || fail "progress.json counts no new landing (still $(landings), was $before)"
wait_until 10 first_landing_unlocked || fail "progress.json does not hold sleeper.firstLanding"
echo "OK: progress.json holds sleeper.firstLanding and the new landing"
stop_app $pid "sleeper" || fail "no clean stop"

# --- Marmalade: her walk on the floor, then a throw, a sit and the walk on ---------------------------------
fail() { echo "FAIL: pets-marmalade: $*"; cat "$work/app.log"; exit 1; }
panel_x() { local p; p=($(panel)) && echo "${p[0]}"; }
"$binary" --glimmet pets-marmalade > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 80 panel on the floor"; }
log_has "$work/app.log" "unknown Glimmet" && fail "pets-marmalade is not in the catalogue"
# Her art, and none of the placeholder's colours in the same panel.
art_only() { shows "$fur" 600 && [ "$(pixels_of "$placeholder")" -eq 0 ]; }
wait_until 15 art_only || fail "the cat's art is not on the screen ($(pixels_of "$fur") fur pixels, $(pixels_of "$placeholder") of the placeholder's)"
start_x=$(panel_x)
moved_on_floor() { local x; x=$(panel_x) && [ "$x" != "$start_x" ] && on_floor; }
wait_until 15 moved_on_floor || fail "the cat did not walk along the floor (panel $(panel))"
wait_until 10 art_only || fail "the walking cat's art is not on the screen"
keep_screen walking
echo "OK: Marmalade walks along the floor in her art's orange"

# Picked up at her middle (she walks on until the press becomes a drag), lifted and let go. Her panel is
# recorded with the time of each change from the lift on, so slow polls neither stretch nor shorten her sit.
python3 "$support/x11_tool.py" watch-times $pid 30 > "$work/cat-film" &
recorder=$!
recording() { [ -s "$work/cat-film" ]; }
wait_until 30 recording || fail "the window recorder did not start"
lift_and_let_go cat-held || fail "the cat did not follow the pointer up"
wait_until 15 on_floor || fail "the thrown cat did not land on the floor"
wait_until 10 art_only || fail "the landed cat's art is not on the screen"
keep_screen cat-landed
echo "OK: thrown, Marmalade lands on the floor in her art"
landed_x=$(panel_x)
walked_on() { local x; x=$(panel_x) && [ "$x" != "$landed_x" ] && on_floor; }
wait_until 40 walked_on || fail "the cat did not walk on after landing (panel $(panel))"
kill $recorder 2>/dev/null
# From the film: the first look at her panel on the floor after it was up high, and the first look after
# that with her panel elsewhere. Between them she sat where she came down (2 s of her time).
sat=$(awk -v floor=$floor '{
    line = $0; gsub(";", " ", line); n = split(line, f, " ")
    for (i = 2; i + 3 <= n; i += 4) if (f[i + 2] == 104 && f[i + 3] == 80) {
      bottom = f[i + 1] + 80
      if (bottom <= floor - 150) high = 1
      else if (high && !landed && bottom >= floor - 2) { landed = f[1]; x = f[i] }
      else if (landed && f[i] != x) { print f[1] - landed; exit }
    }
  }' "$work/cat-film")
[ -n "$sat" ] || fail "no landing and walk-on in the film of her panel: $(cat "$work/cat-film")"
[ "$sat" -ge 1500 ] && [ "$sat" -le 3000 ] || fail "she stayed where she landed for $sat ms, not about 2000 (her film: $(tr "\n" " " < "$work/cat-film"))"
echo "OK: landed, Marmalade sits for $sat ms"
echo "OK: after landing Marmalade walks on"
stop_app $pid "pets-marmalade" || fail "no clean stop"
SCRIPT
