#!/usr/bin/env bash
# The signed-in session in a real Secret Service: inside a private session bus with an unlocked keyring
# of its own, a session saved by one process loads in the next, the stored item says it is not
# synchronised, a conditional delete with another credential keeps it and one with its own removes it.
# No process ever writes the credential to its output, and nothing falls back to private files.
# Usage: secret_service_session_store.sh <path of the app binary>
set -u

if [ "${1:-}" != "--inside-bus" ]; then
  tests="$(dirname "$1")/Tests/GlimmetsAuthClientTests"
  if [ ! -x "$tests" ]; then echo "missing $tests"; exit 1; fi
  for tool in dbus-run-session dbus-send gnome-keyring-daemon secret-tool; do
    if ! command -v "$tool" >/dev/null; then echo "$tool is not installed"; exit 1; fi
  done
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR="$work/runtime"
  unset DBUS_SESSION_BUS_ADDRESS
  dbus-run-session -- bash "$0" --inside-bus "$tests" "$work"
  exit $?
fi

tests="$2"
work="$3"
service=com.zentrova.DesktopGlimmets.session
fail() { echo "FAIL: $*"; exit 1; }

# wait_until
source "$(dirname "$0")/support/app_on_virtual_display.sh"

secret_service_on_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"
}

# The keyring daemon leaves with the private bus.
eval "$(printf 'e2e-keyring-password' | gnome-keyring-daemon --unlock --components=secrets)"
wait_until 10 secret_service_on_bus || fail "the keyring daemon did not offer the Secret Service"

credential="e2e-bearer-$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
export GLIMMETS_SECRET_SERVICE_STEPS=1 GLIMMETS_SECRET_SERVICE_CREDENTIAL="$credential"

# run_step <case>: one test case in a process of its own; it must run, not skip, and pass.
run_step() {
  local log="$work/$1.log"
  "$tests" --gtest_filter="KeychainSessionStoreSecretService.$1" >"$log" 2>&1
  local code=$?
  if grep -qF "$credential" "$log"; then fail "$1 wrote the credential to its output"; fi
  if [ $code -ne 0 ] || ! grep -q '^\[  PASSED  \] 1 test' "$log" || grep -q '^\[  SKIPPED \]' "$log"; then
    cat "$log"; fail "$1"
  fi
  echo "ok: $1"
}

# The item's attributes as the Secret Service lists them (its secret line left out).
item_attributes() { secret-tool search --all service "$service" 2>&1 | grep -v '^secret = '; }

run_step SavesASessionForTheNextProcess
attributes=$(item_attributes)
echo "$attributes" | grep -q '^attribute.synchronizable = false$' || { echo "$attributes"; fail "the item is not marked synchronizable false"; }
echo "$attributes" | grep -q '^attribute.account = application-session$' || { echo "$attributes"; fail "the item has another account"; }
[ "$(echo "$attributes" | grep -c '^attribute.service = ')" -eq 1 ] || { echo "$attributes"; fail "not exactly one item"; }
echo "ok: one item, synchronizable false"

run_step LoadsTheSessionTheLastProcessSaved
run_step KeepsTheSessionWhenDeletingWithAnotherCredential
item_attributes | grep -q '^attribute.synchronizable = false$' || fail "a delete with another credential removed the item"
echo "ok: kept after a delete with another credential"

run_step DeletesTheSessionWithItsOwnCredential
if item_attributes | grep -q '^attribute.service = '; then fail "the item is still there after a delete with its credential"; fi
echo "ok: removed with its own credential"

[ ! -e "$XDG_DATA_HOME/com.zentrova.DesktopGlimmets/SecureItems" ] || fail "secure items fell back to private files"
echo "PASS"
