#!/usr/bin/env bash
# The stick fighters and Spriggle on a virtual X display, hidden species shown: the app started with
# `--glimmet stick-red` shows a 104 x 80 panel drawn in red lines that lands on the floor, stands for a
# while and then walks left along it; `stick-black`, drawn in black, walks right. Spriggle stands on the
# floor in its clay art (none of the olive placeholder), walks and pauses, and a click during a pause
# shuts its eyes for a moment (its picture changes in place and comes back).
# The panel is watched from one Python process (a busy machine takes seconds to start one), every
# condition with a deadline. Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep a capture of each
# creature (-<species id> is added).
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
export GLIMMETS_SHOW_UNPUBLISHED=1

cat > "$work/watch.py" <<'PY'
# watch.py <support> <pid> fighter <ink rrggbb> <left|right> | spriggle <art colours,…> <olive rrggbb>
import hashlib, subprocess, sys, time
sys.path.insert(0, sys.argv[1])
import x11_tool as x11

pid, mode = int(sys.argv[2]), sys.argv[3]
display = x11.open_display()
FLOOR = 800


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def panel():
    for x, y, w, h in x11.app_windows(display, pid):
        if (w, h) == (104, 80):
            return x, y, w, h
    return None


def until(seconds, condition):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = condition()
        if found:
            return found
        time.sleep(0.02)
    return None


def pixels(p):
    raw, stride = x11.grab(*p, display)
    return [raw[row * stride:row * stride + p[2] * 4] for row in range(p[3])]


def counted(p, colours):
    wanted = {bytes.fromhex(c)[::-1] for c in colours}  # BGR in memory
    return sum(line[i:i + 3] in wanted for line in pixels(p) for i in range(0, len(line), 4))


def digest(p):
    return hashlib.sha1(b"".join(pixels(p))).hexdigest()


def on_floor():
    p = panel()
    return p if p and p[1] + p[3] == FLOOR else None


landed = until(20, on_floor)
if not landed:
    fail("no 104 x 80 panel on the floor")
landed_at = time.monotonic()

if mode == "fighter":
    ink, way = sys.argv[4], (1 if sys.argv[5] == "right" else -1)
    drawn = until(5, lambda: counted(panel() or landed, [ink]) > 150)
    if not drawn:
        fail("no lines in its ink #%s (%d pixels)" % (ink, counted(panel() or landed, [ink])))
    x0 = landed[0]
    if not until(15, lambda: (on_floor() or landed)[0] * way > x0 * way):
        fail("it never walked " + sys.argv[5])
    stood = time.monotonic() - landed_at
    if stood < 1.0:
        fail("it walked off after only %.2f s on the floor" % stood)
    if not until(10, lambda: (on_floor() or landed)[0] * way >= x0 * way + 60):
        fail("its walk stopped")
    if not on_floor():
        fail("it left the floor while walking")
    print("stood %.1f s, then walked %s" % (stood, sys.argv[5]))
    sys.exit(0)

art, olive = sys.argv[4].split(","), sys.argv[5]
if not until(10, lambda: counted(landed, art) > 500):
    fail("its art is not on the screen (%d art pixels)" % counted(landed, art))
if counted(panel() or landed, [olive]):
    fail("the olive placeholder shows")


def still_for(seconds):
    """A panel that has not moved for this long, as it stands now; else None."""
    state = {"p": None, "since": time.monotonic()}

    def check():
        p = on_floor()
        if p != state["p"]:
            state["p"], state["since"] = p, time.monotonic()
        return p if p and time.monotonic() - state["since"] >= seconds else None
    return check


x0 = landed[0]
if not until(25, lambda: (on_floor() or landed)[0] != x0):
    fail("it never walked")
if not until(15, still_for(0.4)):
    fail("it never paused after a walk")
print("walked and paused")

# A click in a pause: the picture changes where the panel stands (the eyes shut), then comes back. A
# walk starting meanwhile, or a blink of its own, spoils a try.
for attempt in range(5):
    p = until(20, still_for(0.3))
    if not p:
        fail("no pause to click in")
    looks = [digest(p) for _ in range(5)]
    resting = max(set(looks), key=looks.count)
    subprocess.run(["xdotool", "mousemove", str(p[0] + 52), str(p[1] + 40), "click", "1"], check=True)
    shut = until(2, lambda: panel() == p and digest(p) != resting)
    if shut and until(3, lambda: panel() == p and digest(p) == resting):
        print("a click shut its eyes for a moment")
        sys.exit(0)
fail("a click did not shut its eyes for a moment")
PY

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$here/../../Art" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# run <species id> <watch arguments…>: starts the app with the species, watches it, keeps a capture.
run() {
  local id="$1"; shift
  "$binary" --glimmet "$id" > "$work/app.log" 2>&1 &
  pid=$!
  python3 "$work/watch.py" "$support" $pid "$@" || { kill -0 $pid 2>/dev/null || echo "$id: the app exited"; fail "$id"; }
  [ -z "$keep" ] || python3 "$support/x11_tool.py" screenshot "${keep%.png}-$id.png"
  stop_app $pid "$id" || fail "$id: no clean stop"
}

run stick-red fighter c71414 left
echo "OK: the red stick fighter stood in red lines on the floor for a while, then walked left"
run stick-black fighter 141414 right
echo "OK: the black stick fighter stood in black lines on the floor for a while, then walked right"
art_colours=$(sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) .*/\1/p' "$art/spriggle/species.txt" | paste -sd, -)
run spriggle spriggle "$art_colours" 738c38
echo "OK: Spriggle stood in its clay art, walked and paused, and a click shut its eyes for a moment"
SCRIPT
