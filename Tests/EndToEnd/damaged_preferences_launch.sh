#!/usr/bin/env bash
# The real app started over preference documents nested 100,000 levels deep (the standard suite and the
# managed one): it starts normally and shows its creature, the standard document is kept aside as
# ".corrupt-<time>" with one log line, the managed one is left as it is, and what the app saves
# afterwards is a small document again.
set -u
binary="$1"
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
fresh_home
python3 -c 'import sys; sys.stdout.write("{\"a\": " + "[" * 100000 + "]" * 100000 + "}")' \
  > "$prefs_dir/com.zentrova.DesktopGlimmets.json"
python3 -c 'import sys; sys.stdout.write("{" * 100000)' > "$GLIMMETS_MANAGED_PREFERENCES_PATH"

"$support/virtual_display" bash -s "$binary" "$work" "$support" "$prefs_dir" <<'SCRIPT'
set -u
binary="$1"; work="$2"; source "$3/app_on_virtual_display.sh"; prefs_dir="$4"
fail() { echo "FAIL: $*"; head -c 4000 "$work/app.log"; exit 1; }
document="$prefs_dir/com.zentrova.DesktopGlimmets.json"
"$binary" > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 window_or_exit $pid && has_visible_window $pid || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no window within 20 s"; }
aside=$(ls "$prefs_dir"/com.zentrova.DesktopGlimmets.json.corrupt-* 2>/dev/null)
[ "$(echo "$aside" | grep -c .)" = 1 ] || fail "the deep document was not kept aside once: $aside"
[ "$(stat -c %s "$aside")" -gt 200000 ] || fail "the document kept aside is not the original"
[ "$(grep -c "could not be decoded" "$work/app.log")" = 1 ] || fail "not one log line for the deep document"
[ "$(stat -c %s "$GLIMMETS_MANAGED_PREFERENCES_PATH")" = 100000 ] || fail "the managed document was changed"
stop_app $pid "launch" || fail "no clean stop"
if [ -e "$document" ]; then
  size=$(stat -c %s "$document")
  [ "$size" -lt 100000 ] || fail "the saved document is $size bytes"
  python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$document" || fail "the saved document is not JSON"
fi
echo "OK: the app started over 100,000-deep preference documents and kept the standard one aside"
SCRIPT
