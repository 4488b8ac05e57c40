#!/usr/bin/env bash
# The six stickers and Jelly on a virtual X display with a compositor (their panels are translucent).
# Each sticker started with --glimmet shows in a 104 x 80 panel in its art's colours. On Marmalade the
# pointer moved onto her changes her picture (the surprise), a left click then shows her knock and the
# surprise again, and her resting picture comes back once the pointer has left.
# Jelly, started with
# --glimmet jelly, stands on the floor in her art's colours, and a right-click opens her menu with her
# own item ahead of the shared ones (her menu is taller than Marmalade's, who has no item of her own
# and no "Stand still"). Set GLIMMETS_E2E_SCREENSHOT to a path: the screen captures are kept
# there with -<species>, -surprised and -menu before the .png.
# Usage: stickers_and_sandwiches.sh <app binary> [marmalade-jelly|boba-mochi-truffle|pip-noodle]: Marmalade
# and Jelly (the default), or the art of three or two of the other stickers; stickers_boba_mochi_truffle.sh
# and stickers_pip_noodle.sh run the other two parts, so that the three run side by side. The parts
# marmalade and jelly (with a file for the menu's height) are the default part's two halves.
set -u
binary="$1"
part="${2:-marmalade-jelly}"
case "$part" in
  marmalade-jelly) ;;
  # Run by the default part, side by side; each writes its menu's height to the file given.
  marmalade | jelly) menu_height_file="$3" ;;
  boba-mochi-truffle) ;;
  pip-noodle) ;;
  *) echo "unknown part '$part'"; exit 2 ;;
esac
for tool in xdotool xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../.." && pwd)/Art"
stickers="marmalade boba-corgi mochi-bunny truffle-hedgehog pip-chinchilla noodle-ferret"
for species in $stickers jelly; do
  [ -f "$art/$species/species.txt" ] || { echo "missing $art/$species/species.txt"; exit 1; }
done
source "$support/app_on_virtual_display.sh"

# Marmalade and Jelly share nothing but the comparison of their menus: each runs on a display and in a
# home of its own, at the same time.
if [ "$part" = marmalade-jelly ]; then
  heights=$(mktemp -d)
  trap 'rm -rf "$heights"' EXIT
  bash "$0" "$binary" marmalade "$heights/marmalade" > "$heights/marmalade.log" 2>&1 &
  marmalade_run=$!
  bash "$0" "$binary" jelly "$heights/jelly" > "$heights/jelly.log" 2>&1 &
  jelly_run=$!
  wait $marmalade_run; marmalade_code=$?
  wait $jelly_run; jelly_code=$?
  cat "$heights/marmalade.log" "$heights/jelly.log"
  [ $marmalade_code -eq 0 ] && [ $jelly_code -eq 0 ] || exit 1
  marmalade_menu=$(cat "$heights/marmalade") jelly_menu=$(cat "$heights/jelly")
  [ -n "$jelly_menu" ] && [ "$jelly_menu" -gt "$marmalade_menu" ] ||
    { echo "FAIL: Jelly's menu ($jelly_menu high) has no more items than Marmalade's ($marmalade_menu high)"; exit 1; }
  echo "OK: a right-click on Jelly opens her menu with her own item (${jelly_menu} against ${marmalade_menu} points)"
  exit 0
fi
fresh_home
export GLIMMETS_SHOW_UNPUBLISHED=1
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
 "desktopglimmets.settings.groundGravityEnabled": true}
JSON

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$art" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" "$stickers" "$part" "${menu_height_file:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; stickers="$6"; part="$7"; menu_height_file="$8"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
x11() { python3 "$support/x11_tool.py" "$@"; }
floor=800

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

# The creature's panel as "x y width height".
panel() { x11 windows $pid 2>/dev/null | awk '$3 == 104 && $4 == 80 { print; found = 1; exit } END { exit !found }'; }
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge $((floor - 2)) ]; }
capture() { [ -z "$keep" ] || x11 screenshot "${keep%.png}-$1.png" >/dev/null; }
pixels_of() {
  local c
  c=($(x11 window-count $pid 104 80 "$1" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
shows() { [ "$(pixels_of "$1")" -ge "$2" ]; }
start() {
  "$binary" --glimmet "$1" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 panel >/dev/null || { kill -0 $pid 2>/dev/null || fail "$1: the app exited early"; fail "$1: no 104 x 80 panel"; }
  log_has "$work/app.log" "unknown Glimmet" && fail "$1 is not in the catalogue"
}

# --- Each sticker in its own art (Marmalade's below) ---------------------------------------------------
for species in $stickers; do
  case "$part:$species" in
    boba-mochi-truffle:boba-corgi | boba-mochi-truffle:mochi-bunny | boba-mochi-truffle:truffle-hedgehog) ;;
    pip-noodle:pip-chinchilla | pip-noodle:noodle-ferret) ;;
    *) continue ;;
  esac
  start "$species"
  colours=$(art_colours "$art/$species/species.txt")
  wait_until 15 shows "$colours" 2500 || fail "$species's art is not on the screen ($(pixels_of "$colours") pixels)"
  capture "$species"
  echo "OK: $species shows in its art"
  stop_app $pid "$species" || fail "no clean stop"
done
case "$part" in marmalade | jelly) ;; *) exit 0 ;; esac

# open_menu <dx> <dy>: right-clicks that point of the creature's panel (looked up again for every try,
# a walker moves on) until a menu opens; prints the new menu's height.
control_centre_up() { [ "$(normal_window_count $pid)" -ge 1 ]; }
# No menu holds the keyboard any more.
keyboard_free() { ! x11 keyboard-grabbed; }
open_menu() {
  local before after attempt
  wait_until 20 control_centre_up || return 1
  for attempt in 1 2 3 4 5; do
    if x11 keyboard-grabbed; then xdotool key Escape; wait_until 3 keyboard_free; fi
    before=$(x11 normal-windows $pid 2>/dev/null)
    local at; at=($(panel)) || continue
    xdotool mousemove $((at[0] + $1)) $((at[1] + $2)) click 3
    x11 await $pid 5 "menus>=$(( $(echo "$before" | grep -c .) + 1 ))" || continue
    after=$(x11 normal-windows $pid 2>/dev/null)
    comm -13 <(echo "$before" | sort) <(echo "$after" | sort) | awk 'NF == 4 { print $4; exit }'
    return 0
  done
  return 1
}
close_menu() { xdotool key Escape; xdotool mousemove 1270 10; }

# --- Marmalade: surprised under the pointer, and back again once it leaves ---------------------------
if [ "$part" = marmalade ]; then
start marmalade
marmalade_colours=$(art_colours "$art/marmalade/species.txt")
wait_until 15 shows "$marmalade_colours" 2500 || fail "Marmalade's art is not on the screen"
p=($(panel)) || fail "no Marmalade panel"
picture() { x11 digest "${p[@]}"; }
# Her resting picture: one that holds for 0.6 s (not mid-blink).
rest=""
resting() { rest=$(picture) && holds_for 600 same_picture "$rest"; }
same_picture() { [ "$(picture)" = "$1" ]; }
other_picture() { [ "$(picture)" != "$1" ]; }
xdotool mousemove 1270 10
wait_until 20 resting || fail "Marmalade's picture never rests"
xdotool mousemove $((p[0] + 52)) $((p[1] + 40))
wait_until 5 other_picture "$rest" || fail "the pointer over Marmalade did not change her picture"
capture surprised
echo "OK: the pointer over Marmalade changes her picture"
# A left click knocks on the glass: paws up for a moment, then surprised again under the pointer.
surprised=""
surprised_rests() { surprised=$(picture) && [ "$surprised" != "$rest" ] && holds_for 600 same_picture "$surprised"; }
wait_until 10 surprised_rests || fail "Marmalade's surprised picture does not hold under the pointer"
# Her picture is recorded from before the click (the knock's four frames take 0.6 s, shorter than one
# look from a new process on a busy machine): the click adds at least three changes to the still picture.
x11 digest-times "${p[@]}" 5000 > "$work/knock-film" &
recorder=$!
recording() { [ -s "$work/knock-film" ]; }
wait_until 20 recording || fail "the picture recorder did not start"
xdotool click 1
recorded() { ! kill -0 $recorder 2>/dev/null; }
wait_until 20 recorded || fail "the picture recorder did not end"
changes=$(($(wc -l < "$work/knock-film") - 1))
[ "$changes" -ge 3 ] || fail "a click on Marmalade changed her picture $changes times, not a knock's"
wait_until 10 same_picture "$surprised" || fail "after her knock Marmalade is not surprised again under the pointer"
echo "OK: a click makes Marmalade knock on the glass ($changes picture changes), then she is surprised again"
xdotool mousemove 1270 10
wait_until 15 same_picture "$rest" || fail "Marmalade's picture did not come back after the pointer left"
echo "OK: her picture comes back once the pointer has left"

marmalade_menu=$(open_menu 52 40) || fail "no menu opened on Marmalade"
[ -n "$marmalade_menu" ] || fail "Marmalade's menu was not found"
close_menu
echo "$marmalade_menu" > "$menu_height_file"
stop_app $pid "marmalade" || fail "no clean stop"
exit 0
fi

# --- Jelly: her art on the floor and her own item in her menu -----------------------------------------
start jelly
jelly_colours=$(art_colours "$art/jelly/species.txt")
wait_until 20 on_floor || fail "Jelly is not on the floor (panel $(panel))"
wait_until 15 shows "$jelly_colours" 1200 || fail "Jelly's art is not on the screen ($(pixels_of "$jelly_colours") pixels)"
capture jelly
echo "OK: Jelly stands on the floor in her art"

# Her menu: her "Combine" item leads the shared items, so it is taller than Marmalade's.
jelly_menu=$(open_menu 52 36) || fail "no menu opened on Jelly"
capture menu
[ -n "$jelly_menu" ] || fail "Jelly's menu was not found"
echo "$jelly_menu" > "$menu_height_file"
close_menu
stop_app $pid "jelly" || fail "no clean stop"
SCRIPT
