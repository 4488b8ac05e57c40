#!/usr/bin/env bash
# The plain walkers on a virtual X display. First the real app, once per walker, started with
# `--glimmet <id>` (they are unpublished, so GLIMMETS_SHOW_UNPUBLISHED=1): a 104 x 80 panel stands on the
# bottom of the screen and walks along it. Then the kit's end-to-end cases: each walker shows its pixel
# art's colours (none of its placeholder's) on screen, and a real click on walking Beaker stops it
# briefly before it walks on the same way.
# Usage: walkers_on_the_desktop.sh <app binary> [app|kit]: the app's launches (the default) or the kit's
# cases; walkers_kit_cases.sh runs the second, so that the two run side by side.
set -u
binary="$1"
part="${2:-app}"
case "$part" in app|kit) ;; *) echo "unknown part '$part'"; exit 2 ;; esac
[ "$part" = kit ] && exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$binary" 'WalkersEndToEndX11.*'
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
export GLIMMETS_SHOW_UNPUBLISHED=1

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; source "$3/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# The x of the app's visible 104 x 80 window whose bottom edge is the screen's, if there is one.
walker_x() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = 104 ] && [ "$HEIGHT" = 80 ] && [ $((Y + HEIGHT)) = 800 ]; then echo "$X"; return 0; fi
  done
  return 1
}
moved_from() { local x; x=$(walker_x "$1") && [ "$x" != "$2" ]; }

for id in beaker crumpet caffeinated-chibi grok; do
  "$binary" --glimmet "$id" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 walker_x $pid > /dev/null || { kill -TERM $pid 2>/dev/null; fail "$id: no 104 x 80 panel on the floor"; }
  start=$(walker_x $pid)
  # The first idle lasts about twice its tuned time (Grok's 2.6 s), then it walks on.
  wait_until 20 moved_from $pid "$start" || { kill -TERM $pid; fail "$id: it did not walk along the floor"; }
  stop_app $pid "$id" || fail "$id: no clean stop"
  echo "OK: $id stood on the floor in a 104 x 80 panel and walked"
done
SCRIPT
