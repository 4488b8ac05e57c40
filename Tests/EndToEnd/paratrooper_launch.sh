#!/usr/bin/env bash
# The real app with no arguments and the guide launch switched off: the Paratrooper drops onto the
# floor, its landing is recorded in progress.json, and SIGTERM saves it standing on the floor.
set -u
binary="$1"
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" <<'SCRIPT'
set -u
binary="$1"; work="$2"; source "$3/app_on_virtual_display.sh"
prefs="$work/config/com.zentrova.DesktopGlimmets/com.zentrova.DesktopGlimmets.json"
progress="$work/data/com.zentrova.DesktopGlimmets/Achievements/progress.json"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

landed() { paratrooper_landed "$progress"; }

"$binary" > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 landed || { kill -0 $pid 2>/dev/null || fail "the app exited early"; kill -TERM $pid; fail "no landing recorded within 20 s"; }
stop_app $pid "launch" || fail "no clean stop"

python3 - "$prefs" "$progress" <<'PY' || fail "checks failed"
import json, sys
prefs = json.load(open(sys.argv[1]))
y = prefs.get("desktopglimmets.paratrooper.origin.y")
assert y == 0.0, f"the Paratrooper was saved at y={y}, not on the floor"
progress = json.load(open(sys.argv[2]))
landing = [r for r in progress["records"] if r["id"] == "paratrooper.firstLanding"]
assert landing and landing[0]["count"] >= 1 and "unlockedAt" in landing[0], "no landing recorded"
PY
echo "OK: the Paratrooper dropped onto the floor, landed, was recorded and saved"
SCRIPT
