#!/usr/bin/env bash
# The real app with the guide launch switched off and only older ("zuvudoe") guide progress in the
# preferences: the launch copies that progress to the current keys, keeps the older keys, and records
# the collection's opening at launch as a lesson (bit 32); SIGTERM then stops the app cleanly.
set -u
binary="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export GLIMMETS_MANAGED_PREFERENCES_PATH="$work/managed.json"
# A private runtime folder: the app's link socket must not meet another run's.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM GLIMMETS_SPAWN
prefs_dir="$work/config/com.zentrova.DesktopGlimmets"
mkdir -p "$prefs_dir"
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{
  "desktopglimmets.settings.pack.zuvudoe-glimmet-guide.launchOnStartEnabled": false,
  "desktopglimmets.settings.pack.zuvudoe-glimmet-guide.guideVersionSeen": 2,
  "desktopglimmets.settings.pack.zuvudoe-glimmet-guide.guideCompletedVersion": 0,
  "desktopglimmets.settings.pack.zuvudoe-glimmet-guide.guideStep": 3,
  "desktopglimmets.settings.pack.zuvudoe-glimmet-guide.guideAchievements": 3,
  "desktopglimmets.settings.pack.zuvudoe-glimmet-guide.ambientTipsEnabled": false,
  "desktopglimmets.settings.pack.zuvudoe-glimmet-guide.guideCollectionHintShown": false,
  "desktopglimmets.settings.pack.zuvudoe-glimmet-guide.guideSettingsHintShown": true,
  "desktopglimmets.settings.pack.zuvudoe-glimmet-guide.guideBobbleheadHintShown": false
}
JSON

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" <<'SCRIPT'
set -u
binary="$1"; work="$2"
prefs="$work/config/com.zentrova.DesktopGlimmets/com.zentrova.DesktopGlimmets.json"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# Checks the guide keys: the older ones as seeded, the current ones copied from them, the lesson
# mask with the collection's bit added. Quiet unless asked to explain.
guide_progress_copied() {
  python3 - "$prefs" "${1:-}" <<'PY'
import json, sys
try:
    prefs = json.load(open(sys.argv[1]))
except (OSError, ValueError):
    sys.exit(1)
legacy = {"guideVersionSeen": 2, "guideCompletedVersion": 0, "guideStep": 3, "guideAchievements": 3,
          "ambientTipsEnabled": False, "guideCollectionHintShown": False, "guideSettingsHintShown": True,
          "guideBobbleheadHintShown": False}
current = dict(legacy, guideAchievements=3 | 32)
problems = []
for suffix, value in legacy.items():
    key = "desktopglimmets.settings.pack.zuvudoe-glimmet-guide." + suffix
    if prefs.get(key) != value or type(prefs.get(key)) is not type(value):
        problems.append(f"{key} is {prefs.get(key)!r}, not {value!r}")
for suffix, value in current.items():
    key = "desktopglimmets.settings.pack.zuvudo-glimmet-guide." + suffix
    if prefs.get(key) != value or type(prefs.get(key)) is not type(value):
        problems.append(f"{key} is {prefs.get(key)!r}, not {value!r}")
if problems and sys.argv[2]:
    print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
}

"$binary" > "$work/app.log" 2>&1 &
pid=$!
# Preferences may reach the disk a moment after the change: wait for them, with a deadline.
deadline=$((SECONDS + 15))
until guide_progress_copied; do
  kill -0 $pid 2>/dev/null || fail "the app exited early"
  [ $SECONDS -lt $deadline ] || { guide_progress_copied explain; kill -KILL $pid; fail "the guide progress was not copied at launch"; }
  sleep 0.1
done

kill -TERM $pid
deadline=$((SECONDS + 5))
while kill -0 $pid 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || { kill -KILL $pid; fail "the app ignored SIGTERM"; }
  sleep 0.1
done
wait $pid || fail "exit code $?"
guide_progress_copied explain || fail "the guide progress changed at the stop"
echo "OK: the older guide progress was copied forward, kept, and the launch's collection opening recorded"
SCRIPT
