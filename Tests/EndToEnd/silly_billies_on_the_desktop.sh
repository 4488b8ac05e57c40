#!/usr/bin/env bash
# The five Silly Billies on a virtual X display, in the real app started with `--glimmet <id>`
# (GLIMMETS_SHOW_UNPUBLISHED=1): Earl, Nibbles, Plonk, Stumps and Tippy each stand on the floor in a
# 104 x 80 panel on the work area's floor showing their art's colours and none of the placeholder's brown, and
# walk along it.
# A click on walking Earl stops him for his faint; afterwards he walks on the same way. With
# "glimmet.user-display-scale.sb-nibbles" stored as 1.5, Nibbles' panel is 156 x 120. Set
# GLIMMETS_E2E_SCREENSHOT to a PNG path to keep a capture of each goat.
# Usage: silly_billies_on_the_desktop.sh <app binary> [earl|nibbles-plonk|stumps-tippy]: Earl and Nibbles'
# stored size (the default), or two of the other goats; silly_billies_nibbles_plonk.sh and
# silly_billies_stumps_tippy.sh run the other two parts, so that the three run side by side.
set -u
binary="$1"
part="${2:-earl}"
case "$part" in earl|nibbles-plonk|stumps-tippy) ;; *) echo "unknown part '$part'"; exit 2 ;; esac
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
export GLIMMETS_SHOW_UNPUBLISHED=1

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$here/../../Art" "$prefs_dir" "$part" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; prefs_dir="$5"; part="$6"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
placeholder="6b472e"

prefs() {
  echo "{\"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled\": false $1}" \
    > "$prefs_dir/com.zentrova.DesktopGlimmets.json"
}

# The goat's window ("x y width height", y down) of the wanted size.
goat() {
  local w
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" = "$want_w" ] && [ "$HEIGHT" = "$want_h" ] && { echo "$X $Y $WIDTH $HEIGHT"; return 0; }
  done
  return 1
}
# On the bottom of the 800-pixel-high screen (a new goat drops there from where it is made).
on_the_floor() { read -r px py pw ph < <(goat) || return 1; [ "$((py + ph))" = 800 ]; }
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
# Standing still for 1.2 s, wherever that is.
resting() { on_the_floor || return 1; local at=$px; holds_for 1200 stays_at "$at"; }
colour_counts() {
  read -r px py pw ph < <(goat) || return 1
  python3 "$support/x11_tool.py" colours "$px" "$py" "$pw" "$ph" | python3 -c '
import sys
art = set(sys.argv[1].split())
counts = dict(line.split() for line in sys.stdin)
print(sum(int(n) for c, n in counts.items() if c in art), counts.get(sys.argv[2], "0"))
' "$art_colours" "$placeholder"
}
art_on_screen() { read -r a b < <(colour_counts) || return 1; [ "$a" -gt 1000 ] && [ "$b" = 0 ]; }

launch() {
  art_colours=$(sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) .*/\1/p' "$art/$1/species.txt" | tr '\n' ' ')
  [ -n "$art_colours" ] || fail "no palette in Art/$1/species.txt"
  "$binary" --glimmet "$1" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "$1: the app exited early"; fail "$1: no ${want_w} x ${want_h} panel on the floor"; }
  wait_until 20 art_on_screen || fail "$1: its art is not on the screen (art, placeholder pixels: $(colour_counts))"
}

# Waits for the goat to start a walk; sets $from (where it stood) and $way (+ or -).
wait_for_walk() {
  on_the_floor || return 1
  from=$px
  wait_until 40 walked_from "$from" || return 1
  if [ "$px" -gt "$from" ]; then way=+; else way=-; fi
}

prefs ""
want_w=104; want_h=80
case "$part" in
  earl) goats=sb-earl ;;
  *) goats="sb-${part%-*} sb-${part#*-}" ;;
esac
for id in $goats; do
  launch "$id"
  wait_for_walk || fail "$id did not walk along the floor"
  echo "OK: $id walked along the floor"
  if [ "$id" = sb-earl ]; then
    # A click while he walks: he stops for the faint, then walks on the same way. A walk may end just
    # before the click lands (then he faints standing and idles after): try again with a later walk.
    fainted=""
    for attempt in 1 2 3 4; do
      [ "$attempt" = 1 ] || wait_for_walk || fail "Earl did not walk again (attempt $attempt)"
      read -r px py pw ph < <(goat) || fail "Earl's panel went away"
      xdotool mousemove "$((px + pw / 2))" "$((py + ph - 24))" click 1
      # The faint: he stays where he is for a while (3.5 s of faint in all).
      wait_until 4 resting || continue
      stopped=$px
      if wait_until 8 walked_from "$stopped" "$way"; then fainted=yes; break; fi
    done
    [ -n "$fainted" ] || fail "a click on walking Earl did not stop him for a faint and let him walk on the same way"
    echo "OK: a click on walking Earl fainted him, then he walked on the same way ($way)"
  fi
  if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then
    python3 "$support/x11_tool.py" screenshot "${GLIMMETS_E2E_SCREENSHOT%.png}-$id.png"
  fi
  stop_app $pid "$id" || fail "$id: no clean stop"
  echo "OK: $id stood on the floor in a 104 x 80 panel in its art"
done
[ "$part" = earl ] || exit 0

prefs ', "glimmet.user-display-scale.sb-nibbles": 1.5'
want_w=156; want_h=120
launch sb-nibbles
stop_app $pid "sb-nibbles at 1.5" || fail "sb-nibbles at 1.5: no clean stop"
echo "OK: Nibbles' stored size 1.5 gave a 156 x 120 panel"
SCRIPT
