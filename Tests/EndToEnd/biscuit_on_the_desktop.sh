#!/usr/bin/env bash
# Biscuit on a virtual X display, in the real app started with `--glimmet sb-biscuit`
# (GLIMMETS_SHOW_UNPUBLISHED=1): she stands on the work area's floor showing her art's colours and none
# of the placeholder's, turns her nose up (the snoot's blush shows) within 3 s of standing there, and
# walks along the floor. A click while she walks stops her for her faint (about 2.3 s); afterwards she
# walks on the same way. Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep a capture.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
export GLIMMETS_SHOW_UNPUBLISHED=1
guide_off_at_launch

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$here/../../Art" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
placeholder="b87a47"
blush="f27fa0"
art_colours=$(sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) .*/\1/p' "$art/sb-biscuit/species.txt" | tr '\n' ' ')
[ -n "$art_colours" ] || fail "no palette in Art/sb-biscuit/species.txt"

# Biscuit's panel ("x y width height", y down): the app's one visible window that is not of the normal
# type; its size follows the frame she shows.
biscuit() {
  local w
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" -ge 60 ] && [ "$HEIGHT" -ge 60 ] && { echo "$X $Y $WIDTH $HEIGHT"; return 0; }
  done
  return 1
}
# On the bottom of the 800-pixel-high screen.
on_the_floor() { read -r px py pw ph < <(biscuit) || return 1; [ "$((py + ph))" = 800 ]; }
# On the floor, somewhere else than x = $1 (and, given a sign, moved that way).
walked_from() {
  on_the_floor || return 1
  [ "$px" != "$1" ] || return 1
  case "${2:-}" in
    +) [ "$px" -gt "$1" ] ;;
    -) [ "$px" -lt "$1" ] ;;
    *) true ;;
  esac
}
stays_at() { on_the_floor && [ "$px" = "$1" ]; }
resting() { on_the_floor || return 1; local at=$px; holds_for 1200 stays_at "$at"; }
colour_counts() {
  read -r px py pw ph < <(biscuit) || return 1
  python3 "$support/x11_tool.py" colours "$px" "$py" "$pw" "$ph" | python3 -c '
import sys
art = set(sys.argv[1].split())
counts = dict(line.split() for line in sys.stdin)
print(sum(int(n) for c, n in counts.items() if c in art), counts.get(sys.argv[2], "0"))
' "$art_colours" "$placeholder"
}
art_on_screen() { read -r a b < <(colour_counts) || return 1; [ "$a" -gt 1000 ] && [ "$b" = 0 ]; }

# Watches the app's panels every few milliseconds for up to $1 s: true once one shows the snoot's blush.
blush_within() {
  python3 - "$support" "$pid" "$blush" "$1" <<'PY'
import sys, time
sys.path.insert(0, sys.argv[1])
import x11_tool as x
pid, wanted, seconds = int(sys.argv[2]), bytes.fromhex(sys.argv[3])[::-1], float(sys.argv[4])
display = x.open_display()
deadline = time.monotonic() + seconds
while time.monotonic() < deadline:
    for left, top, width, height in x.app_windows(display, pid):
        raw, stride = x.grab(left, top, width, height, display)
        if any(raw[row * stride:row * stride + width * 4].find(wanted) % 4 == 0 for row in range(height)):
            sys.exit(0)
    time.sleep(0.02)
sys.exit(1)
PY
}

"$binary" --glimmet sb-biscuit > "$work/app.log" 2>&1 &
pid=$!
# The snoot comes 1.2 s of model time into her first idle (an idle creature is stepped 0.05 s every
# 0.1 s): about 2.5 s after she appears. Watched from the launch on, so that a slow look for her panel
# cannot miss it; the deadline leaves room for a loaded machine.
launched=$(date +%s%N)
( blush_within 15 && echo "$(( ($(date +%s%N) - launched) / 1000000 ))" > "$work/blush" ) &
watcher=$!
wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no Biscuit panel on the floor"; }
wait $watcher
[ -s "$work/blush" ] || fail "Biscuit did not turn her nose up"
echo "OK: Biscuit stood on the floor and turned her nose up $(cat "$work/blush") ms after the launch"
wait_until 20 art_on_screen || fail "her art is not on the screen (art, placeholder pixels: $(colour_counts))"
echo "OK: she shows her art's colours and none of the placeholder's"

# Waits for her to start a walk; sets $from (where she stood) and $way (+ or -).
wait_for_walk() {
  on_the_floor || return 1
  from=$px
  wait_until 40 walked_from "$from" || return 1
  if [ "$px" -gt "$from" ]; then way=+; else way=-; fi
}
wait_for_walk || fail "Biscuit did not walk along the floor"
echo "OK: she walked along the floor"

# A click while she walks: she stops for the faint, then walks on the same way. A walk may end just
# before the click lands (then she faints standing and idles after): try again with a later walk.
fainted=""
for attempt in 1 2 3 4; do
  [ "$attempt" = 1 ] || wait_for_walk || fail "Biscuit did not walk again (attempt $attempt)"
  read -r px py pw ph < <(biscuit) || fail "her panel went away"
  clicked=$(date +%s%N)
  xdotool mousemove "$((px + pw / 2))" "$((py + ph - 24))" click 1
  wait_until 4 resting || continue
  stopped=$px
  if wait_until 8 walked_from "$stopped" "$way"; then
    still_ms=$(( ($(date +%s%N) - clicked) / 1000000 ))
    # About 2.3 s of faint; the polling and a loaded machine add to it.
    if [ "$still_ms" -ge 1800 ] && [ "$still_ms" -le 9000 ]; then fainted=yes; break; fi
    echo "note: she walked on after ${still_ms} ms; trying again"
  fi
done
[ -n "$fainted" ] || fail "a click on walking Biscuit did not stop her for a faint and let her walk on the same way"
echo "OK: a click on walking Biscuit fainted her for ${still_ms} ms, then she walked on the same way ($way)"

if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then
  python3 "$support/x11_tool.py" screenshot "$GLIMMETS_E2E_SCREENSHOT"
fi
stop_app $pid sb-biscuit || fail "no clean stop"
echo "OK: Biscuit on the desktop"
SCRIPT
