#!/usr/bin/env bash
# Quitting while the pixel-art decoders are busy: the app is given large sprite images for its launch
# creature, so that it decodes them in the background right after the creature shows, and is stopped
# with SIGTERM at that moment, 20 times. Every run ends cleanly (exit 0) after the stop sequence has
# stopped the decoding, and the runs did quit in the middle of decodes.
# Usage: quit_during_decodes.sh <app binary> [first|second]: the first ten quits (the default) or the
# second ten, each in a home and on a display of its own; quit_during_decodes_second.sh runs the second
# ten, so that the two halves run side by side.
set -u
binary="$1"
part="${2:-first}"
case "$part" in first|second) ;; *) echo "unknown part '$part'"; exit 2 ;; esac
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch

# The app's resource bundles, with the Paratrooper's frames as large images.
resources="$work/Resources"
cp -r "$(dirname "$binary")/Resources" "$resources"
python3 - "$resources/GlimmetsFamily_DesktopGlimmets" <<'PY'
import os, struct, sys, zlib
def png(width, height):
    row = bytes((x * 7 + y) & 0xFF for x in range(width * 4) for y in (0,))
    raw = b"".join(b"\x00" + row[(y % 4):] + row[:(y % 4)] for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b"")
image = png(4096, 4096)
for stem in ("paratrooper-idle", "paratrooper-grabbed", "paratrooper-flying", "paratrooper-landing",
             "paratrooper-airborne", "parachute"):
    with open(os.path.join(sys.argv[1], stem + ".png"), "wb") as f:
        f.write(image)
PY
export GLIMMETS_RESOURCE_DIR="$resources"

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$part" <<'SCRIPT'
set -u
binary="$1"; work="$2"; source "$3/app_on_virtual_display.sh"; part="$4"
fail() { echo "FAIL: $*"; cat "$work/run.log"; exit 1; }
busy=0
refused=0
if [ "$part" = first ]; then runs=$(seq 1 10); else runs=$(seq 11 20); fi
for run in $runs; do
  for attempt in 1 2 3; do
    "$binary" > "$work/run.log" 2>&1 &
    pid=$!
    wait_until 20 window_or_exit $pid || fail "run $run: no window"
    has_visible_window $pid && break
    # A launch the shared X server turned away never started: that is the display's hiccup, not a quit.
    wait $pid
    grep -q "could not connect to display" "$work/run.log" || fail "run $run: the app exited early"
    refused=$((refused + 1))
    [ $attempt -lt 3 ] || fail "run $run: the display refused every launch"
  done
  stop_app $pid "run $run" || fail "run $run: no clean stop"
  line=$(grep -E "^PixelArt: decoding stopped for quit: [0-9]+ queued dropped, [0-9]+ running finished" "$work/run.log") \
    || fail "run $run: the stop sequence did not stop the decoding"
  dropped=$(echo "$line" | sed -E 's/.*: ([0-9]+) queued dropped, ([0-9]+) running.*/\1/')
  running=$(echo "$line" | sed -E 's/.*: ([0-9]+) queued dropped, ([0-9]+) running.*/\2/')
  [ $((dropped + running)) -gt 0 ] && busy=$((busy + 1))
done
[ $busy -gt 0 ] || fail "no run quit while decodes were queued or running"
echo "OK: 10 quits ($part half), all clean; $busy of them in the middle of decodes ($refused launches refused by the display)"
SCRIPT
