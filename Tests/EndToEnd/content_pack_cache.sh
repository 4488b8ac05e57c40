#!/usr/bin/env bash
# Content packs on a virtual X display, with art taken from the pack cache only
# (GLIMMETS_FORCE_CONTENT_PACK_CACHE=1). The script installs a Duve pack by hand under the data folder:
# every frame of his, each opaque pixel turned orange, and a meta record. `DesktopGlimmets --glimmet duve`
# then shows him in orange and in none of his own colours. With a meta record that does not decode the
# pack is not installed, and Duve is not spawned: the control centre opens and no creature panel does.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
frames="$(dirname "$binary")/Resources/GlimmetsFamily_DesktopGlimmets/Sprites/duve"
ls "$frames"/*.png >/dev/null 2>&1 || { echo "FAIL: no Duve frames in $frames"; exit 1; }
art_colours=$(sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) .*/\1/p' "$here/../../Art/duve/species.txt" | tr '\n' ' ')
[ -n "$art_colours" ] || { echo "FAIL: no palette in Art/duve/species.txt"; exit 1; }

source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
active="$work/data/com.zentrova.DesktopGlimmets/ContentPacks/content.species.duve/active"
mkdir -p "$active/frames"
# Every opaque pixel orange, the transparency kept (8-bit RGB or RGBA PNGs, as the art build writes them).
python3 "$here/support/orange_frames.py" "$frames" "$active/frames" || { echo "FAIL: could not recolour Duve's frames"; exit 1; }
echo '{"contentPackId":"content.species.duve","version":"e2e","sha256":"'"$(printf '0%.0s' {1..64})"'","installedAt":800000000}' \
  > "$active/.pack-meta.json"

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$art_colours" "$active" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; art_colours="$4"; active="$5"; source "$support/app_on_virtual_display.sh"
export GLIMMETS_FORCE_CONTENT_PACK_CACHE=1
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# The creature panels: the app's visible windows that are not of the normal type ("x y width height").
creatures() {
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$X $Y $WIDTH $HEIGHT"
  done
}
control_centre_shown() {
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && return 0
  done
  return 1
}
# Orange pixels and pixels of Duve's own palette in his panel: "orange own" on stdout.
colour_counts() {
  read -r cx cy cw ch < <(creatures | head -n 1) || return 1
  python3 "$support/x11_tool.py" colours "$cx" "$cy" "$cw" "$ch" | python3 -c '
import sys
own = set(sys.argv[1].split())
counts = dict(line.split() for line in sys.stdin)
print(int(counts.get("ff8000", 0)), sum(int(n) for c, n in counts.items() if c in own))
' "$art_colours"
}
orange_on_screen() {
  read -r orange own < <(colour_counts) || return 1
  [ "$orange" -gt 300 ] && [ "$own" = 0 ]
}

"$binary" --glimmet duve > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 eval '[ -n "$(creatures)" ] || ! kill -0 $pid 2>/dev/null' || fail "Duve was never spawned"
kill -0 $pid 2>/dev/null || fail "the app exited early"
wait_until 15 orange_on_screen || fail "Duve is not drawn from the pack (orange, own pixels: $(colour_counts))"
if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then python3 "$support/x11_tool.py" screenshot "$GLIMMETS_E2E_SCREENSHOT"; fi
stop_app $pid "installed pack" || fail "no clean stop"

# A meta record that does not decode: the pack is not installed.
echo '{"contentPackId": "content.species.duve"' > "$active/.pack-meta.json"
"$binary" --glimmet duve > "$work/app.log" 2>&1 &
pid=$!
# The control centre opens right after the launch creature would have been shown.
wait_until 20 eval 'control_centre_shown || ! kill -0 $pid 2>/dev/null' || fail "the control centre never opened"
kill -0 $pid 2>/dev/null || fail "the app exited early"
[ -z "$(creatures)" ] || fail "Duve was spawned without an installed pack: $(creatures)"
stop_app $pid "undecodable meta" || fail "no clean stop"
echo "OK: Duve was drawn in his pack's orange, and not spawned while the pack's meta did not decode"
SCRIPT
