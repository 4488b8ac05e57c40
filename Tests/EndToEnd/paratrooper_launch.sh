#!/usr/bin/env bash
# The real app with no arguments and the guide launch switched off: the Paratrooper drops onto the
# floor, its landing is recorded in progress.json, and SIGTERM saves it standing on the floor.
set -u
binary="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export GLIMMETS_MANAGED_PREFERENCES_PATH="$work/managed.json"
unset QT_QPA_PLATFORM GLIMMETS_SPAWN
prefs_dir="$work/config/com.zentrova.DesktopGlimmets"
mkdir -p "$prefs_dir"
echo '{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false}' \
  > "$prefs_dir/com.zentrova.DesktopGlimmets.json"

xvfb-run -a -s "-screen 0 1280x800x24" bash -s "$binary" "$work" <<'SCRIPT'
set -u
binary="$1"; work="$2"
prefs="$work/config/com.zentrova.DesktopGlimmets/com.zentrova.DesktopGlimmets.json"
progress="$work/data/com.zentrova.DesktopGlimmets/Achievements/progress.json"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

"$binary" > "$work/app.log" 2>&1 &
pid=$!
sleep 4
kill -0 $pid 2>/dev/null || fail "the app exited early"
kill -TERM $pid
for _ in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { kill -KILL $pid; fail "the app ignored SIGTERM"; }
wait $pid || fail "exit code $?"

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
