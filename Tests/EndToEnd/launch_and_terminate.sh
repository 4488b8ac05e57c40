#!/usr/bin/env bash
# Starts the real app under a virtual display, waits until its creature is on the screen, sends SIGTERM
# and expects a clean exit, with the keyboard observation session torn down on the way.
set -u
binary="$1"
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
fresh_home
# The teardown writes its runtime lines only while diagnostics are on.
export GLIMMETS_RUNTIME_DIAGNOSTICS=1

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" <<'SCRIPT'
set -u
binary="$1"; work="$2"; source "$3/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
"$binary" > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 window_or_exit $pid && has_visible_window $pid || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no window within 20 s"; }
stop_app $pid "launch" || fail "no clean stop"
log_has "$work/app.log" "GlimmetRuntime: keyboard observation torn down phase=idle subscriber=none" \
  || fail "termination did not tear down the keyboard observation session"
cat "$work/app.log"
echo "OK: the app showed its creature and stopped cleanly on SIGTERM"
SCRIPT
