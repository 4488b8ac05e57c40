#!/usr/bin/env bash
# The squishy desk pets on a virtual X display, in the real app started with `--glimmet <id>`: each of
# Dumpling, Pudge, Biscuit, Tater and Waffles stands on the floor in a 104 x 80 panel showing its art's
# colours and none of the placeholder's orange. A held press on Dumpling (xdotool) changes its picture
# without moving the panel and the release brings the picture back; a drag carries it up, and let go it
# lands again.
# With "glimmet.user-display-scale.pudge" stored as 1.25, Pudge's panel is 130 x 100. Set
# GLIMMETS_E2E_SCREENSHOT to a PNG path to keep a capture of the five pets.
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
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
placeholder="eb8c38"

prefs() {
  echo "{\"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled\": false $1}" \
    > "$prefs_dir/com.zentrova.DesktopGlimmets.json"
}

# The pet's window ("x y width height", y down) of the given size: the app's visible window that is not
# the control centre.
pet() {
  local w
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" = "$want_w" ] && [ "$HEIGHT" = "$want_h" ] && { echo "$X $Y $WIDTH $HEIGHT"; return 0; }
  done
  return 1
}
on_the_floor() { read -r px py pw ph < <(pet) || return 1; [ "$((py + ph))" = "800" ]; }
in_the_air() { read -r px py pw ph < <(pet) || return 1; [ "$((py + ph))" -lt 790 ]; }
landed_elsewhere() { on_the_floor && [ "$px" != "$1" ]; }
# "art banned": the pixels of the species' palette inside the window, and those of the placeholder.
colour_counts() {
  read -r px py pw ph < <(pet) || return 1
  python3 "$support/x11_tool.py" colours "$px" "$py" "$pw" "$ph" | python3 -c '
import sys
art = set(sys.argv[1].split())
counts = dict(line.split() for line in sys.stdin)
print(sum(int(n) for c, n in counts.items() if c in art), counts.get(sys.argv[2], "0"))
' "$art_colours" "$placeholder"
}
art_on_screen() { read -r a b < <(colour_counts) || return 1; [ "$a" -gt 1500 ] && [ "$b" = 0 ]; }
source "$support/pet_pictures.sh"

launch() {
  art_colours=$(sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) .*/\1/p' "$art/$1/species.txt" | tr '\n' ' ')
  [ -n "$art_colours" ] || fail "no palette in Art/$1/species.txt"
  "$binary" --glimmet "$1" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "$1: the app exited early"; fail "$1: no ${want_w} x ${want_h} panel on the floor"; }
  wait_until 15 art_on_screen || fail "$1: its art is not on the screen (art, placeholder pixels: $(colour_counts))"
}

prefs ""
want_w=104; want_h=80
for id in dumpling pudge biscuit tater waffles; do
  launch "$id"
  if [ "$id" = dumpling ]; then
    read -r px py pw ph < <(pet)
    start="$px $py"
    resting=$(resting_digest)
    cx=$((px + pw / 2)); cy=$((py + ph / 2))
    xdotool mousemove "$cx" "$cy" mousedown 1
    wait_until 5 picture_is_not "$resting" || { xdotool mouseup 1; fail "the held press did not change Dumpling's picture"; }
    read -r px py pw ph < <(pet) || fail "Dumpling's panel went away under the press"
    [ "$px $py" = "$start" ] || { xdotool mouseup 1; fail "the held press moved the panel from $start to $px $py"; }
    xdotool mouseup 1
    wait_until 5 picture_is "$resting" || fail "the release did not bring Dumpling's resting picture back"
    read -r px py pw ph < <(pet)
    [ "$px $py" = "$start" ] || fail "the click moved the panel"
    echo "OK: a held press squished Dumpling in place and the release let go"

    # A throw: press and carry it up and to the side (held in the air, whatever the machine's speed),
    # then a last flick and let go.
    xdotool mousemove "$cx" "$cy" mousedown 1
    for step in 1 2 3 4 5 6 7 8; do xdotool mousemove "$((cx + step * 12))" "$((cy - step * 25))"; done
    wait_until 5 in_the_air || { xdotool mouseup 1; fail "the drag did not lift Dumpling"; }
    xdotool mousemove "$((cx + 110))" "$((cy - 215))" mousemove "$((cx + 120))" "$((cy - 230))" mouseup 1
    wait_until 10 landed_elsewhere "${start%% *}" || fail "Dumpling did not land after the throw"
    echo "OK: Dumpling was thrown and landed"
  fi
  if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then
    python3 "$support/x11_tool.py" screenshot "${GLIMMETS_E2E_SCREENSHOT%.png}-$id.png"
  fi
  stop_app $pid "$id" || fail "$id: no clean stop"
  echo "OK: $id stood on the floor in a 104 x 80 panel in its art"
done

prefs ', "glimmet.user-display-scale.pudge": 1.25'
want_w=130; want_h=100
launch pudge
stop_app $pid "pudge at 1.25" || fail "pudge at 1.25: no clean stop"
echo "OK: Pudge's stored size 1.25 gave a 130 x 100 panel"
SCRIPT
