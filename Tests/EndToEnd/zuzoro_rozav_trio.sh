#!/usr/bin/env bash
# Zireduv, Zadi and Dizu on a virtual X display. First the kit's end-to-end cases: spawned by id from the
# catalogue each stands on the floor in its pixel art, and "Sleep Here" from Dizu's menu puts him to
# sleep. Then the real app, `DesktopGlimmets --glimmet <species>` for each of the three: the creature's
# window stands on the floor showing its art's colours and none of its placeholder's body colour; for
# Dizu, "Sleep Here" chosen from his context menu with the real pointer and keyboard (xdotool) shows
# his sleep marks. Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the kit cases' capture.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
bash "$here/support/kit_tests_on_virtual_display.sh" "$binary" 'ZireduvZadiDizuEndToEndX11.*' || exit 1

source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch

# species, its placeholder's body colour (banned on screen), its art's colours from the palette of its source
for entry in "zireduv c72e38" "zadi 6b8547" "dizu 6b5238"; do
  read -r species body <<< "$entry"
  art_colours=$(sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) .*/\1/p' "$here/../../Art/$species/species.txt" | tr '\n' ' ')
  [ -n "$art_colours" ] || { echo "FAIL: no palette in Art/$species/species.txt"; exit 1; }

  "$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$species" "$body" "$art_colours" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; species="$4"; body="$5"; art_colours="$6"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $species: $*"; cat "$work/app.log"; exit 1; }

# The creature's window ("x y width height", y down): the app's visible 104 x 80 window that is not the
# control centre (the one window of the normal type).
creature() {
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" = 104 ] && [ "$HEIGHT" = 80 ] && { echo "$X $Y $WIDTH $HEIGHT"; return 0; }
  done
  return 1
}
on_the_floor() {
  read -r cx cy cw ch < <(creature) || return 1
  [ "$((cy + ch))" = "800" ]
}
# Pixels of the given colours inside the creature's window, and of the placeholder's body colour.
colour_counts() {
  read -r cx cy cw ch < <(creature) || return 1
  python3 "$support/x11_tool.py" colours "$cx" "$cy" "$cw" "$ch" | python3 -c '
import sys
wanted = set(sys.argv[1].split())
banned = {sys.argv[2]}
counts = dict(line.split() for line in sys.stdin)
print(sum(int(n) for c, n in counts.items() if c in wanted), sum(int(n) for c, n in counts.items() if c in banned))
' "$1" "$body"
}
art_on_screen() {
  read -r art banned < <(colour_counts "$art_colours") || return 1
  [ "$art" -gt 1000 ] && [ "$banned" = 0 ]
}
asleep_on_screen() {
  read -r marks banned < <(colour_counts "9dbfe3") || return 1
  [ "$marks" -gt 8 ]
}
windows_beyond() { [ "$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l)" -ge "$((windows_before + $1))" ]; }

"$binary" --glimmet "$species" > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "never stood on the floor"; }
wait_until 15 art_on_screen || fail "the art is not on the screen (art, placeholder pixels: $(colour_counts "$art_colours"))"

if [ "$species" = dizu ]; then
  asleep_on_screen && fail "asleep before Sleep Here"
  # Right-click his middle, then Actions ▸ Sleep Here with the keyboard: Down selects "Actions", Right
  # opens it on "Staff Lean", five more Downs reach "Sleep Here".
  windows_before=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l)
  read -r cx cy cw ch < <(creature) || fail "no window"
  xdotool mousemove $((cx + cw / 2)) $((cy + ch / 2)) click 3
  wait_until 5 windows_beyond 1 || fail "no context menu"
  xdotool key Down Right
  wait_until 5 windows_beyond 2 || fail "the Actions submenu did not open"
  xdotool key Down Down Down Down Down Return
  wait_until 10 asleep_on_screen || fail "no sleep marks after Sleep Here (marks: $(colour_counts 9dbfe3))"
  echo "OK: Sleep Here from Dizu's menu put him to sleep"
fi
stop_app $pid "$species" || fail "no clean stop"
echo "OK: $species stood on the floor in its art"
SCRIPT
done
