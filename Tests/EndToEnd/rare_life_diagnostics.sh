#!/usr/bin/env bash
# The real app with runtime diagnostics on and the activity mode Quiet, one creature (the Paratrooper)
# on the desktop: every 2 s, right after the runtime line, the rare-life director reports Quiet's 45 s
# window counting down with the simulation active, no event running and nothing offered.
set -u
binary="$1"
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
fresh_home
export GLIMMETS_RUNTIME_DIAGNOSTICS=1
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{
  "desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
  "desktopglimmets.settings.activityMode": "quiet"
}
JSON

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" <<'SCRIPT'
set -u
binary="$1"; work="$2"; source "$3/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

"$binary" > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 window_or_exit $pid && has_visible_window $pid || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no window within 20 s"; }

# Notes when each rare-life line arrives (polled every 0.1 s) until four have, or 30 s pass.
python3 - "$work/app.log" "$work/arrivals" <<'PY' || { kill -TERM $pid; fail "fewer than four rare-life lines within 30 s"; }
import sys, time
log, out = sys.argv[1], sys.argv[2]
deadline = time.monotonic() + 30
arrivals = []
while time.monotonic() < deadline and len(arrivals) < 4:
    with open(log, errors="replace") as f:
        count = sum(1 for line in f if line.startswith("GlimmetRareLife: "))
    while len(arrivals) < count:
        arrivals.append(time.monotonic())
    time.sleep(0.1)
open(out, "w").write("\n".join(f"{t:.3f}" for t in arrivals))
sys.exit(0 if len(arrivals) >= 4 else 1)
PY
stop_app $pid "diagnostics run" || fail "no clean stop"

python3 - "$work/app.log" "$work/arrivals" <<'PY' || fail "the rare-life lines are not as expected"
import re, sys
lines = open(sys.argv[1], errors="replace").read().splitlines()
arrivals = [float(t) for t in open(sys.argv[2]).read().split()]
pattern = re.compile(r"GlimmetRareLife: mode=quiet active=1 remain=(\d+\.\d)s/45\.0s major=- minors=0 candidates=0 "
                     r"last=- outcome=waiting decisions=0 started=0 declined=0 recent=$")
indices = [i for i, line in enumerate(lines) if line.startswith("GlimmetRareLife: ")]
remains = []
for i in indices[:4]:
    match = pattern.match(lines[i])
    assert match, f"unexpected line: {lines[i]!r}"
    assert i > 0 and lines[i - 1].startswith("GlimmetRuntime: "), f"not right after the runtime line: {lines[i - 1]!r}"
    remains.append(float(match.group(1)))
assert all(a > b for a, b in zip(remains, remains[1:])), f"the window does not count down: {remains}"
# Published on the app's own 2 s schedule: the window counts down 2 s from line to line. The arrivals
# seen by the poll only bound it loosely, as a poll may come late on a busy machine.
steps = [round(a - b, 1) for a, b in zip(remains, remains[1:])]
assert all(1.9 <= d <= 2.1 for d in steps), f"lines not every 2 s of the app's clock: {steps}"
gaps = [b - a for a, b in zip(arrivals, arrivals[1:])]
assert all(1.0 <= g <= 6.0 for g in gaps), f"lines not about every 2 s: gaps {gaps}"
print("remain:", remains, "gaps:", [round(g, 2) for g in gaps])
PY
grep -m4 "^GlimmetRareLife: " "$work/app.log"
echo "OK: with diagnostics on and Quiet, the rare-life director reported every 2 s"
SCRIPT
