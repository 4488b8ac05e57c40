#!/usr/bin/env bash
# Starting the app again while it runs never starts a second copy: with its control centre closed, a
# plain relaunch opens it again in the running app, and relaunches with links the running app refuses
# (longer than 2,048 characters, or with a space) are handed over, refused once each and change
# nothing. Each second launch is gone within 2 s without a window of its own, and one app process
# runs the whole time.
set -u
binary="$1"
support="$(cd "$(dirname "$0")/support" && pwd)"
source "$support/app_on_virtual_display.sh"
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }
fresh_home
guide_off_at_launch

"$support/virtual_display" bash -s "$(realpath "$binary")" "$work" "$support" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "--- $f"; cat "$f"; done; kill -KILL $pid 2>/dev/null; exit 1; }

# The processes running this binary in this script's session (other scripts may run theirs beside it).
app_processes() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/exe" 2>/dev/null)" = "$binary" ] || continue
    tr '\0' '\n' < "$p/environ" 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" && echo "${p#/proc/}"
  done
}
control_centre_open() { [ "$(normal_window_count $pid)" -eq 1 ]; }
control_centre_closed() { [ "$(normal_window_count $pid)" -eq 0 ]; }
close_control_centre() {
  local w
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" \
      && python3 "$support/x11_tool.py" close "$w"
  done
  wait_until 5 control_centre_closed || fail "closing did not hide the control centre"
}
log_count() { grep -cE "$1" "$work/first.log"; }

second_gone() {
  has_visible_window $second && second_shown=1
  ! kill -0 $second 2>/dev/null
}
# relaunch <label> <arguments…>: a second launch leaves within 2 s, cleanly, without a window.
relaunch() {
  local label=$1; shift
  "$binary" "$@" > "$work/$label.log" 2>&1 &
  second=$! second_shown=0
  wait_until 2 second_gone || { kill -KILL $second; fail "the $label launch still ran after 2 s"; }
  wait $second || fail "the $label launch exited with code $?"
  [ $second_shown -eq 0 ] || fail "the $label launch showed a window"
  [ "$(app_processes)" = "$pid" ] || fail "after the $label launch the app processes are: $(app_processes | xargs)"
}

"$binary" > "$work/first.log" 2>&1 &
pid=$!
wait_until 20 control_centre_open || fail "no control centre at launch"
wait_until 10 test -S "$XDG_RUNTIME_DIR/com.zentrova.DesktopGlimmets.deeplink" || fail "the app never listened"
[ "$(app_processes)" = "$pid" ] || fail "more than one app process at launch"

# Plain relaunch: the running app opens its control centre again.
close_control_centre
relaunch plain
wait_until 5 control_centre_open || fail "the plain relaunch did not open the control centre again"
[ "$(log_count "another launch asked to reopen")" -eq 1 ] || fail "the reopen was not asked exactly once"

# Refused links: one log line each, the control centre stays closed.
close_control_centre
long_link="desktopglimmets://siwa/callback?code=$(head -c 2100 /dev/zero | tr '\0' a)&state=ABCDEF01-2345-4678-89AB-CDEF01234567"
relaunch long "$long_link"
wait_until 5 eval '[ "$(log_count "refused what another launch handed over")" -ge 1 ]' || fail "the over-long link was not refused"
relaunch space "desktopglimmets://siwa/callback?code=a b&state=ABCDEF01-2345-4678-89AB-CDEF01234567"
wait_until 5 eval '[ "$(log_count "refused what another launch handed over")" -ge 2 ]' || fail "the link with a space was not refused"
holds_for 500 control_centre_closed || fail "a refused link opened the control centre"
[ "$(log_count "refused what another launch handed over: longer than 2048 characters")" -eq 1 ] \
  || fail "the over-long link was not logged once"
[ "$(log_count "refused what another launch handed over: holds a space")" -eq 1 ] \
  || fail "the link with a space was not logged once"
[ "$(log_count "another launch asked to reopen|link handed over by another launch")" -eq 1 ] \
  || fail "a refused link was taken"
grep -q "code=" "$work/first.log" && fail "a link reached the log"

[ "$(app_processes)" = "$pid" ] || fail "more than one app process at the end"
stop_app $pid "first" || fail "no clean stop"
echo "OK: relaunches handed over and left; the control centre came back; refused links changed nothing"
SCRIPT
