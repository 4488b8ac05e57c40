#!/usr/bin/env bash
# The real app with the achievement sync host installed and sync switched off, as shipped: a
# Paratrooper landing is recorded in progress.json (each write asks the sync session for a pass, which
# returns at once), SIGTERM ends the app with status 0 within 2 s (the sync worker is joined without
# waiting on the cloud), and no sync document was ever written beside progress.json.
set -u
binary="$1"
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" <<'SCRIPT'
set -u
binary="$1"; work="$2"; source "$3/app_on_virtual_display.sh"
folder="$work/data/com.zentrova.DesktopGlimmets/Achievements"
progress="$folder/progress.json"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

landed() { paratrooper_landed "$progress"; }
gone() { ! kill -0 "$1" 2>/dev/null; }

"$binary" > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 landed || { gone $pid && fail "the app exited early"; kill -TERM $pid; fail "no landing recorded within 20 s"; }

kill -TERM $pid
if ! wait_until 2 gone $pid; then
  kill -KILL $pid; fail "the app did not end within 2 s of SIGTERM"
fi
wait $pid; code=$?
[ $code -eq 0 ] || fail "exit code $code"

landed || fail "the landing is no longer in progress.json"
for document in sync-baseline.json sync-account-cache.json; do
  [ ! -e "$folder/$document" ] || fail "$document was written with sync switched off"
done
echo "OK: the landing was recorded, the app quit within 2 s, and sync wrote nothing"
SCRIPT
