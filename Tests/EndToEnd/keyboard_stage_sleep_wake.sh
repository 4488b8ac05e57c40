#!/usr/bin/env bash
# The keyboard stage's sleep and wake bridge in the real app without a system bus: the app says once
# that sleep and wake are not observed, runs as usual, and on SIGTERM goes through its stop sequence (the
# keyboard observation session torn down after the stage is put away) and exits cleanly.
set -u
binary="$1"
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
fresh_home
export GLIMMETS_RUNTIME_DIAGNOSTICS=1
# A system bus that cannot be reached.
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-such-system-bus"

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" <<'SCRIPT'
set -u
binary="$1"; work="$2"; source "$3/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
"$binary" > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 log_has "$work/app.log" "status item" || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "the launch never reached the status item"; }
wait_until 20 window_or_exit $pid && has_visible_window $pid || fail "no window within 20 s"
lines=$(grep -cE "^SystemSleep: .*sleep and wake are not observed" "$work/app.log")
[ "$lines" = "1" ] || fail "expected one sleep and wake line, found $lines"
log_has "$work/app.log" "^SystemSleep: no system bus" || fail "the line does not say the system bus is missing"
# The bridge is installed after the status item is configured.
awk '/status item/ { seen = 1 } /^SystemSleep:/ && !seen { early = 1 } END { exit early }' "$work/app.log" \
  || fail "sleep and wake were set up before the status item"
stop_app $pid "sleep and wake" || fail "no clean stop"
log_has "$work/app.log" "GlimmetRuntime: keyboard observation torn down phase=idle subscriber=none" \
  || fail "the stop sequence did not tear the keyboard observation session down"
[ "$(grep -cE "^SystemSleep:" "$work/app.log")" = "1" ] || fail "more sleep and wake lines at the stop"
cat "$work/app.log"
echo "OK: without a system bus the app logged it once, ran, and stopped cleanly on SIGTERM"
SCRIPT
