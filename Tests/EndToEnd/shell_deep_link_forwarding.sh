#!/usr/bin/env bash
# A second launch with a link or a launcher quick action hands it to the running app over the socket in
# the private runtime folder and exits; the running app receives it.
set -u
binary="$1"
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
fresh_home
# Put Away All writes its runtime line only while diagnostics are on.
export GLIMMETS_RUNTIME_DIAGNOSTICS=1

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" <<'SCRIPT'
set -u
binary="$1"; work="$2"; source "$3/app_on_virtual_display.sh"
socket="$XDG_RUNTIME_DIR/com.zentrova.DesktopGlimmets.deeplink"
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "--- $f"; cat "$f"; done; kill -TERM $pid 2>/dev/null; exit 1; }
"$binary" > "$work/first.log" 2>&1 &
pid=$!
wait_until 20 test -S "$socket" || fail "the running app never listened at $socket"
timeout 10 "$binary" "tuckitglimmets://playground" > "$work/second.log" 2>&1 || fail "second launch exit code $?"
timeout 10 "$binary" --dock-menu=put-away-all > "$work/third.log" 2>&1 || fail "quick action launch exit code $?"
wait_until 10 log_has "$work/first.log" "GlimmetDeepLink: link handed over by another launch" \
  || fail "the link did not reach the running app"
wait_until 10 log_has "$work/first.log" "putAwayAll invoked" || fail "the quick action did not reach the running app"
stop_app $pid "first" || fail "no clean stop"
[ ! -e "$socket" ] || fail "the socket was left behind"
echo "OK: the link and the quick action reached the running app"
SCRIPT
