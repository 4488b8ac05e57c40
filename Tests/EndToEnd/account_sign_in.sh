#!/usr/bin/env bash
# Sign in through the browser on a virtual X display, against a loopback stand-in of the identity
# service and a stand-in xdg-open that writes down the address it is given. My Collection's Sign in hands
# the browser the provider's address whose nonce is the SHA-256 of the nonce the service issued; a second
# launch with the callback link delivers its code and the challenge to the service and the account reads
# "Signed in (…)"; after a relaunch the session is still there, and Sign out revokes the issued bearer.
# No log and no preference holds the credential. With the service gone, Sign in reads
# "Could not verify Sign in with the account service.".
# Usage: account_sign_in.sh <path of the app binary>
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
mkdir -p "$work/bin"
cat > "$work/bin/xdg-open" <<'STUB'
#!/bin/sh
printf '%s\n' "$1" >> "$GLIMMETS_E2E_BROWSER_LOG"
STUB
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" GLIMMETS_E2E_BROWSER_LOG="$work/browser.txt"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION BROWSER GLIMMETS_DEV_ACCOUNT GLIMMETS_ISOLATED_GUEST_QA DBUS_SESSION_BUS_ADDRESS

# The identity service's stand-in: issues one challenge and one session, and writes down what it was sent.
cat > "$work/identity.py" <<'PY'
import json, os, secrets, sys, uuid
work, support = sys.argv[1:3]
sys.path.insert(0, support)
from identity_stand_in import JsonService, note, serve
class Service(JsonService):
    def do_POST(self):
        body = json.loads(self.body() or b"{}")
        if self.path == "/v1/identity/apple/begin":
            challenge, nonce = str(uuid.uuid4()).upper(), secrets.token_hex(16)
            note(work, "issued.txt", challenge + " " + nonce)
            self.answer(200, {"challengeID": challenge, "provider": "apple", "audience": body["audience"],
                              "nonce": nonce, "expiresAt": "2099-01-01T00:00:00Z"})
        elif self.path == "/v1/identity/apple/complete":
            note(work, "completed.txt", body["challengeID"].upper() + " " + body["authorizationCode"])
            with open(os.path.join(work, "credential.txt")) as f:
                credential = f.read().strip()
            self.answer(200, {"sessionID": str(uuid.uuid4()).upper(), "accountID": "C0FFEE00-1111-4111-8111-111111111111",
                              "credential": credential, "expiresAt": "2099-01-01T00:00:00Z"})
        elif self.path == "/v1/identity/session/revoke":
            note(work, "revoked.txt", self.headers.get("Authorization", ""))
            self.answer(200, {})
        else:
            self.answer(404, {})
serve(work, Service)
PY
credential="e2e-bearer-$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
printf '%s\n' "$credential" > "$work/credential.txt"
python3 "$work/identity.py" "$work" "$here/support" &
service=$!
trap 'kill $service 2>/dev/null; rm -rf "$work"' EXIT
wait_until 10 test -s "$work/port.txt" || { echo "FAIL: the identity stand-in did not start"; exit 1; }
export GLIMMETS_IDENTITY_BASE_URL="http://127.0.0.1:$(cat "$work/port.txt")"
export GLIMMETS_SERVICE_PID=$service GLIMMETS_E2E_CREDENTIAL="$credential"

"$here/support/virtual_display" bash -s "$binary" "$work" "$here" <<'SCRIPT'
set -u
binary="$1"; work="$2"; here="$3"
source "$here/support/app_on_virtual_display.sh"
pid=
fail() { echo "FAIL: $*"; for f in "$work"/*.log "$work"/*.txt; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done
         [ -n "$pid" ] && kill -KILL $pid 2>/dev/null; exit 1; }
is_ordinary() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$"; }
# The control centre: "id x y width height".
control_centre() {
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    is_ordinary "$w" || continue
    [ "$(xdotool getwindowname "$w")" = "DesktopGlimmets" ] || continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$w $X $Y $WIDTH $HEIGHT"
    return 0
  done
  return 1
}
has_control_centre() { control_centre >/dev/null; }
# The banner's prominent Sign in button: the accent-coloured pixels at the top of the pane beside the
# 224-point sidebar.
sign_in_button() {
  read -r wid wx wy ww wh < <(control_centre) || return 1
  python3 "$here/support/x11_tool.py" bounds $((wx + 232)) $((wy + 30)) $((ww - 240)) 150 308cc6
}
has_sign_in_button() { sign_in_button >/dev/null; }
launch() {
  "$binary" --glimmet duve >> "$work/app-$1.log" 2>&1 &
  pid=$!
  wait_until 20 has_control_centre || fail "$1: no control centre"
}

# 1. Sign in hands the browser the provider's address, with the hash of the issued nonce.
launch first
wait_until 10 has_sign_in_button || fail "no Sign in on the banner"
read -r bx by bw bh < <(sign_in_button)
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) click 1
wait_until 10 test -s "$work/browser.txt" || fail "Sign in did not open the browser"
read -r challenge nonce < "$work/issued.txt"
python3 - "$(head -1 "$work/browser.txt")" "$challenge" "$nonce" <<'PY' || fail "the browser's address is not the expected one"
import hashlib, sys, urllib.parse
url, challenge, nonce = sys.argv[1:]
parts = urllib.parse.urlsplit(url)
query = urllib.parse.parse_qsl(parts.query, keep_blank_values=True)
names = [name for name, _ in query]
values = dict(query)
assert parts.path == "/auth/authorize", parts.path
assert names == ["client_id", "redirect_uri", "response_type", "response_mode", "scope", "state", "nonce"], names
assert values["state"] == challenge, values["state"]
assert values["nonce"] == hashlib.sha256(nonce.encode()).hexdigest(), "nonce is not the SHA-256 of the issued one"
assert values["response_mode"] == "form_post" and values["scope"] == "name email"
PY
echo "ok: the browser got the provider's address with the nonce's hash"

# 2. The browser's return comes as a second launch with the callback link.
timeout 10 "$binary" "desktopglimmets://siwa/callback?code=c0de&state=$challenge" > "$work/link.log" 2>&1 \
  || fail "the link launch failed"
wait_until 10 grep -qx "$challenge c0de" "$work/completed.txt" || fail "the service did not get the code and the challenge"
wait_until 10 log_has "$work/app-first.log" "DesktopAccount: status: Signed in \(C0FFEE00\)" || fail "not signed in"
echo "ok: the link completed the sign-in"
stop_app $pid first || fail "no clean stop"

# 3. A relaunch keeps the session; Sign out revokes the issued bearer.
launch second
wait_until 10 log_has "$work/app-second.log" "DesktopAccount: status: Signed in \(C0FFEE00\)" || fail "the relaunch lost the session"
# Sign out takes the place of Sign in at the banner's right end.
xdotool mousemove $((bx + bw - 10)) $((by + bh / 2)) click 1
wait_until 10 grep -qx "Bearer $GLIMMETS_E2E_CREDENTIAL" "$work/revoked.txt" || fail "Sign out did not revoke the bearer"
wait_until 10 log_has "$work/app-second.log" "sign-out outcome: Signed out\." || fail "Sign out did not finish"
stop_app $pid second || fail "no clean stop"
echo "ok: the relaunch kept the session and Sign out revoked it"

# 4. No log and no preference holds the credential.
if grep -rqF "$GLIMMETS_E2E_CREDENTIAL" "$work"/*.log "$XDG_CONFIG_HOME" 2>/dev/null; then fail "the credential is in a log or preference"; fi

# 5. With the service gone, Sign in says the service could not verify it.
kill "$GLIMMETS_SERVICE_PID"
launch third
wait_until 10 has_sign_in_button || fail "no Sign in after signing out"
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) click 1
wait_until 15 log_has "$work/app-third.log" "sign-in outcome: Could not verify Sign in with the account service\." \
  || fail "no failure text without the service"
stop_app $pid third || fail "no clean stop"
echo "PASS"
SCRIPT
