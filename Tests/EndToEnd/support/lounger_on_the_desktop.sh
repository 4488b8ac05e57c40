# Sourced by the end-to-end scripts of a creature with a context menu and pixel art (the off-duty
# loungers), inside the virtual display, after app_on_virtual_display.sh. The script defines `panel`
# (the creature's panel as "x y width height") and sets $pid, $palette, $keep, $normal_base and $work.

fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; echo "$X $Y $WIDTH $HEIGHT"; }
# The app's windows of the plain normal type: the control centre, and the menus while they are open.
normal_windows() { normal_window_count "$pid"; }
menus_open() { [ "$(normal_windows)" -ge "$((normal_before + $1))" ]; }
menus_closed() { [ "$(normal_windows)" -le "$normal_base" ]; }
# Right-clicks the panel and presses the keys given in the menu that opens, once the last menu has gone;
# again a little aside when a click found no menu (a see-through spot of the panel).
menu_keys() {
  wait_until 5 menus_closed || fail "a menu stayed open"
  normal_before=$(normal_windows)
  local p tries
  # Across the panel at a half, a third, then two thirds of its width.
  for tries in 1 2 3; do
    p=($(panel)) || fail "no panel"
    local across=(0 $((p[2] / 2)) $((p[2] / 3)) $((p[2] * 2 / 3)))
    xdotool mousemove $((p[0] + across[tries])) $((p[1] + p[3] * 2 / 3)) click 3
    wait_until 3 menus_open 1 && { xdotool key "$@"; return 0; }
  done
  fail "no context menu"
}
# How many pixels of the panel on the screen have one of the palette's colours, its place and pixels
# read at one moment; the screen is kept as "$keep" with the given suffix.
art_pixels() {
  [ -n "${art_colours:-}" ] ||
    art_colours=$(grep -oE '^\s+\S #[0-9a-fA-F]{6}' "$palette" | grep -oE '[0-9a-fA-F]{6}$' | paste -sd, -)
  if [ -n "$keep" ]; then python3 "$support/x11_tool.py" screenshot "${keep%.png}-$1.png" >/dev/null; fi
  local p c
  p=($(panel)) || { echo 0; return; }
  c=($(python3 "$support/x11_tool.py" window-count $pid "${p[2]}" "${p[3]}" "$art_colours" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
shows_art() { [ "$(art_pixels "$1")" -ge "$2" ]; }
