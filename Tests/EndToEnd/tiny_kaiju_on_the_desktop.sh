#!/usr/bin/env bash
# The tiny kaiju on a virtual X display. First the real app, once per kaiju, started with
# `--glimmet <id>`: a 104 x 104 panel stands on the bottom of the screen and walks along it. Then the
# kit's end-to-end cases: each kaiju shows its pixel art's colours (none of its placeholder's) on screen,
# a real click on walking Vodizada stops it for its poke, and "Actions" → "Roar & Stomp" from its menu
# stops it for the roar.
# Usage: tiny_kaiju_on_the_desktop.sh <app binary> [app|cases]: the real app (the default) or the kit's
# cases; tiny_kaiju_cases.sh runs the cases, so that the two run side by side.
set -u
binary="$1"
part="${2:-app}"
case "$part" in app|cases) ;; *) echo "unknown part '$part'"; exit 2 ;; esac
[ "$part" = cases ] && exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$binary" 'TinyKaijuEndToEndX11.*'
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; source "$3/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# The x of the app's visible 104 x 104 window whose bottom edge is the screen's, if there is one.
kaiju_x() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = 104 ] && [ "$HEIGHT" = 104 ] && [ $((Y + HEIGHT)) = 800 ]; then echo "$X"; return 0; fi
  done
  return 1
}
moved_from() { local x; x=$(kaiju_x "$1") && [ "$x" != "$2" ]; }

for id in vodizada zidavivude zozizaviro; do
  "$binary" --glimmet "$id" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 kaiju_x $pid > /dev/null || { kill -TERM $pid 2>/dev/null; fail "$id: no 104 x 104 panel on the floor"; }
  start=$(kaiju_x $pid)
  # The first idle lasts about twice its tuned time, then it walks on.
  wait_until 20 moved_from $pid "$start" || { kill -TERM $pid; fail "$id: it did not walk along the floor"; }
  stop_app $pid "$id" || fail "$id: no clean stop"
  echo "OK: $id stood on the floor in a 104 x 104 panel and walked"
done
SCRIPT
