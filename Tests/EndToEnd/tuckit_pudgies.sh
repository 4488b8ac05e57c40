#!/usr/bin/env bash
# The Tuckit Pudgies on a virtual X display, in the real app started with `--glimmet <id>`: each of
# Button, Crumbs, Velvet, Bramble, Thimble and Taffy stands on the floor in a panel 80 high and at least
# 104 wide (Taffy's longer art gives a wider one) showing its art's colours and none of the placeholder's
# cream. A held press on Button (xdotool) changes its picture without moving the panel and the release
# brings the picture back. My Collection, searched for "Tuckit", shows the six rows with their icons.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the captures (the collection's with "-collection"
# before ".png").
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$here/../../Art" "$prefs_dir" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; prefs_dir="$5"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; kill -KILL $pid 2>/dev/null; exit 1; }
placeholder="f2e0b8"
ids="button crumbs velvet bramble thimble taffy"

echo '{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false}' \
  > "$prefs_dir/com.zentrova.DesktopGlimmets.json"

is_ordinary() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$"; }
# The pet's window ("x y width height", y down): the app's visible window that is not the control
# centre, 80 high and at least 104 wide.
pet() {
  local w
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    is_ordinary "$w" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$HEIGHT" = 80 ] && [ "$WIDTH" -ge 104 ] && { echo "$X $Y $WIDTH $HEIGHT"; return 0; }
  done
  return 1
}
# The control centre: "x y width height".
control_centre() {
  local w
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    is_ordinary "$w" || continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$w $X $Y $WIDTH $HEIGHT"
    return 0
  done
  return 1
}
has_control_centre() { control_centre >/dev/null; }
on_the_floor() { read -r px py pw ph < <(pet) || return 1; [ "$((py + ph))" = "800" ]; }
palette_of() { sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) .*/\1/p' "$art/$1/species.txt" | tr '\n' ' '; }
# "art banned" pixel counts in a rectangle: the given palette's, and the placeholder's.
counts_in() {
  python3 "$support/x11_tool.py" colours "$1" "$2" "$3" "$4" | python3 -c '
import sys
art = set(sys.argv[1].split())
counts = dict(line.split() for line in sys.stdin)
print(sum(int(n) for c, n in counts.items() if c in art), counts.get(sys.argv[2], "0"))
' "$5" "$placeholder"
}
colour_counts() { read -r px py pw ph < <(pet) || return 1; counts_in "$px" "$py" "$pw" "$ph" "$art_colours"; }
art_on_screen() { read -r a b < <(colour_counts) || return 1; [ "$a" -gt 1500 ] && [ "$b" = 0 ]; }
source "$support/pet_pictures.sh"

launch() {
  art_colours=$(palette_of "$1")
  [ -n "$art_colours" ] || fail "no palette in Art/$1/species.txt"
  "$binary" --glimmet "$1" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "$1: the app exited early"; fail "$1: no panel 80 high and 104 or more wide on the floor"; }
  wait_until 15 art_on_screen || fail "$1: its art is not on the screen (art, placeholder pixels: $(colour_counts))"
}

for id in $ids; do
  launch "$id"
  read -r px py pw ph < <(pet)
  if [ "$id" = taffy ]; then
    [ "$pw" -gt 104 ] || fail "Taffy's longer art did not widen its panel (${pw} x ${ph})"
  fi
  if [ "$id" = button ]; then
    start="$px $py"
    resting=$(resting_digest)
    cx=$((px + pw / 2)); cy=$((py + ph / 2))
    xdotool mousemove "$cx" "$cy" mousedown 1
    wait_until 5 picture_is_not "$resting" || { xdotool mouseup 1; fail "the held press did not change Button's picture"; }
    read -r px py pw ph < <(pet) || fail "Button's panel went away under the press"
    [ "$px $py" = "$start" ] || { xdotool mouseup 1; fail "the held press moved the panel from $start to $px $py"; }
    xdotool mouseup 1
    wait_until 5 picture_is "$resting" || fail "the release did not bring Button's resting picture back"
    read -r px py pw ph < <(pet)
    [ "$px $py" = "$start" ] || fail "the click moved the panel"
    echo "OK: a held press squished Button in place and the release let go"
  fi
  if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then
    python3 "$support/x11_tool.py" screenshot "${GLIMMETS_E2E_SCREENSHOT%.png}-$id.png"
  fi
  stop_app $pid "$id" || fail "$id: no clean stop"
  echo "OK: $id stood on the floor in a ${pw} x ${ph} panel in its art"
done

# My Collection, open beside another creature (so no pudgy's own colours are on the screen): the search
# keeps the Tuckit Pudgies' shelf, and every one of the six shows its icon (its palette's pixels in the
# window).
"$binary" --glimmet duve > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 has_control_centre || fail "no control centre"
read -r wid wx wy ww wh < <(control_centre)
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
# The search field spans the pane's width 196 below the window's top (under the menu bar).
xdotool mousemove $((wx + 514)) $((wy + 196)) click 1
xdotool type --delay 40 "Tuckit"
# The shelf is taller than the window: the rows are scrolled through (the wheel over the list) until
# each of the six icons has been seen.
seen=""
# The ids whose icon is in the window now: 300 or more pixels of the species' palette.
icons_shown() {
  local args=() id
  for id in $ids; do args+=("$id" "$(palette_of "$id")"); done
  python3 "$support/x11_tool.py" colours "$wx" "$wy" "$ww" "$wh" | python3 -c '
import sys
counts = {c: int(n) for c, n in (line.split() for line in sys.stdin)}
pairs = sys.argv[1:]
for id, palette in zip(pairs[::2], pairs[1::2]):
    if sum(counts.get(c, 0) for c in palette.split()) >= 300: print(id)
' "${args[@]}"
}
all_icons_seen() {
  local id shown missing=0
  shown=" $(icons_shown | tr '\n' ' ') "
  for id in $ids; do
    case " $seen " in *" $id "*) continue ;; esac
    case "$shown" in
      *" $id "*)
        seen="$seen $id"
        [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ] && python3 "$support/x11_tool.py" screenshot "${GLIMMETS_E2E_SCREENSHOT%.png}-collection-$id.png" ;;
      *) missing=1 ;;
    esac
  done
  [ $missing = 0 ] && return 0
  xdotool mousemove $((wx + 514)) $((wy + 500)) click --repeat 4 --delay 30 5
  return 1
}
wait_until 60 all_icons_seen || {
  for id in $ids; do echo "$id: $(counts_in "$wx" "$wy" "$ww" "$wh" "$(palette_of "$id")")"; done
  python3 "$support/x11_tool.py" screenshot "$work/collection.png"
  fail "My Collection did not show every icon (seen:$seen)"
}
if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then
  python3 "$support/x11_tool.py" screenshot "${GLIMMETS_E2E_SCREENSHOT%.png}-collection.png"
fi
echo "OK: My Collection lists the six with their icons"
stop_app $pid "the collection" || fail "the collection: no clean stop"
SCRIPT
