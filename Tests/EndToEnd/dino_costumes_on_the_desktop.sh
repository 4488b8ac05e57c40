#!/usr/bin/env bash
# The five dino costumes in the real app on a virtual X display, once per costume, started with
# `--glimmet <id>` (they are unpublished, so GLIMMETS_SHOW_UNPUBLISHED=1): a panel of the costume's size
# stands on the bottom of the screen and walks along it. Their art and a click are the kit's cases, in
# dino_costumes_art_and_click.sh, which runs beside this one.
set -u
binary="$1"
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

# The x of the app's visible window of the given size whose bottom edge is the screen's, if there is one.
dino_x() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = "$2" ] && [ "$HEIGHT" = "$3" ] && [ $((Y + HEIGHT)) = 800 ]; then echo "$X"; return 0; fi
  done
  return 1
}
moved_from() { local x; x=$(dino_x "$1" "$2" "$3") && [ "$x" != "$4" ]; }

for row in dino-hatchling-costume:104:120 dino-long-neck-costume:104:156 dino-raptor-costume:112:140 \
           dino-tricera-tots:120:124 dino-rexy:112:136; do
  IFS=: read -r id width height <<< "$row"
  "$binary" --glimmet "$id" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 dino_x $pid "$width" "$height" > /dev/null \
    || { kill -TERM $pid 2>/dev/null; fail "$id: no $width x $height panel on the floor"; }
  start=$(dino_x $pid "$width" "$height")
  # The first idle lasts about twice its tuned time (the Long-Neck's 2.6 s), then it walks on.
  wait_until 20 moved_from $pid "$width" "$height" "$start" \
    || { kill -TERM $pid; fail "$id: it did not walk along the floor"; }
  stop_app $pid "$id" || fail "$id: no clean stop"
  echo "OK: $id stood on the floor in a $width x $height panel and walked"
done
SCRIPT
