#!/usr/bin/env bash
# "Authorize this computer…" on a virtual X display, against a loopback stand-in of the identity service.
# The application menu's item opens the "Authorize this computer" window with a QR code and the user code
# "ABCD-EFGH" (the service sent "abcd-efgh"); the service answers the polls with pending, then approved;
# the window reaches "Authorized" and the account reads "Authorized work computer". The service saw the
# device secret on every status call and one exchange, and no log or preference holds the secret or the
# credential. Without a base URL the item shows the unavailable alert and opens no window.
# Set GLIMMETS_E2E_SCREENSHOT to a file to keep a picture of the waiting window.
# Usage: authorize_this_mac.sh <path of the app binary>
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION BROWSER GLIMMETS_DEV_ACCOUNT GLIMMETS_ISOLATED_GUEST_QA DBUS_SESSION_BUS_ADDRESS

# The identity service's stand-in: one device authorisation, pending on the first poll and approved after
# it; writes down the "Authorization" header of each call.
cat > "$work/identity.py" <<'PY'
import datetime, os, sys, uuid
work, support = sys.argv[1:3]
sys.path.insert(0, support)
from identity_stand_in import JsonService, note, serve
secret = open(os.path.join(work, "secret.txt")).read().strip()
credential = open(os.path.join(work, "credential.txt")).read().strip()
request_id = str(uuid.uuid4()).upper()
base = "/v1/device-authorizations"
request_path = base + "/" + request_id.lower()
polls = 0
def later(seconds):
    moment = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(seconds=seconds)
    return moment.strftime("%Y-%m-%dT%H:%M:%SZ")
class Service(JsonService):
    def do_GET(self):
        global polls
        if self.path != request_path:
            return self.answer(404, {})
        note(work, "status.txt", self.headers.get("Authorization", ""))
        polls += 1
        self.answer(200, {"status": "pending" if polls == 1 else "approved", "expiresAt": later(600),
                          "pollAfterSeconds": 5})
    def do_POST(self):
        body = self.body()
        if self.path == base:
            note(work, "created.txt", body.decode())
            self.answer(201, {"requestID": request_id, "deviceSecret": secret, "userCode": "abcd-efgh",
                              "approvalURL": "https://identity.example.com/approve/" + request_id,
                              "expiresAt": later(600), "pollAfterSeconds": 5})
        elif self.path == request_path + "/exchange":
            note(work, "exchange.txt", self.headers.get("Authorization", ""))
            self.answer(200, {"sessionID": str(uuid.uuid4()).upper(), "credential": credential,
                              "expiresAt": later(86400), "clientClass": "work_device"})
        elif self.path == request_path + "/cancel":
            note(work, "cancel.txt", self.headers.get("Authorization", ""))
            self.answer(200, {})
        else:
            self.answer(404, {})
serve(work, Service)
PY
secret="e2e-device-secret-$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
credential="e2e-work-bearer-$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
printf '%s\n' "$secret" > "$work/secret.txt"
printf '%s\n' "$credential" > "$work/credential.txt"
python3 "$work/identity.py" "$work" "$here/support" &
service=$!
trap 'kill $service 2>/dev/null; rm -rf "$work"' EXIT
wait_until 10 test -s "$work/port.txt" || { echo "FAIL: the identity stand-in did not start"; exit 1; }
export GLIMMETS_E2E_BASE_URL="http://127.0.0.1:$(cat "$work/port.txt")"
export GLIMMETS_E2E_SECRET="$secret" GLIMMETS_E2E_CREDENTIAL="$credential"

"$here/support/virtual_display" bash -s "$binary" "$work" "$here" <<'SCRIPT'
set -u
binary="$1"; work="$2"; here="$3"
source "$here/support/app_on_virtual_display.sh"
pid=
fail() { echo "FAIL: $*"; for f in "$work"/*.log "$work"/*.txt; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done
         [ -n "$pid" ] && kill -KILL $pid 2>/dev/null; exit 1; }
# The visible window of the process with that title: "id x y width height".
titled() {
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] || continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$w $X $Y $WIDTH $HEIGHT"
    return 0
  done
  return 1
}
has_titled() { titled "$1" >/dev/null; }
launch() {
  "$binary" --glimmet duve >> "$work/app-$1.log" 2>&1 &
  pid=$!
  wait_until 20 has_titled DesktopGlimmets || fail "$1: no control centre"
}
# Chooses "Authorize this computer…" from the application menu of the control centre's menu bar: the menu
# opens under its title at the bar's left end, and the item is its fourth row.
choose_authorize() {
  read -r cw cx cy cwidth cheight < <(titled DesktopGlimmets)
  xdotool mousemove $((cx + 40)) $((cy + 10)) click 1
  wait_until 5 python3 "$here/support/x11_tool.py" keyboard-grabbed || fail "the application menu did not open"
  local menu
  wait_until 5 eval 'menu=$(python3 "$here/support/x11_tool.py" windows $pid | awk "\$3 > 200 && \$4 > 150" | head -1); [ -n "$menu" ]' \
    || fail "no application menu on screen"
  read -r mx my mw mh <<< "$menu"
  xdotool mousemove $((mx + 60)) $((my + 78)) click 1
}
# The number of the QR code's black pixels in the window.
qr_pixels() {
  read -r aw ax ay awidth aheight < <(titled "Authorize this computer") || { echo 0; return; }
  python3 "$here/support/x11_tool.py" count "$ax" "$ay" "$awidth" "$aheight" 000000
}
has_qr() { [ "$(qr_pixels)" -gt 5000 ]; }

# 1. Without a base URL: the unavailable alert, and no window.
launch unconfigured
choose_authorize
wait_until 10 has_titled "Work-device authorization is unavailable" || fail "no alert without a base URL"
has_titled "Authorize this computer" && fail "a window opened without a base URL"
read -r alert rest < <(titled "Work-device authorization is unavailable")
python3 "$here/support/x11_tool.py" close "$alert"
wait_until 5 eval '! has_titled "Work-device authorization is unavailable"' || fail "the alert did not close"
has_titled "Authorize this computer" && fail "a window opened after the alert"
stop_app $pid unconfigured || fail "no clean stop"
[ -s "$work/created.txt" ] && fail "a request was created without a base URL"
echo "ok: without a base URL the alert showed and no window opened"

# 2. With the service: the window shows the code and the QR code, polls, and signs this computer in.
export GLIMMETS_IDENTITY_BASE_URL="$GLIMMETS_E2E_BASE_URL"
launch configured
choose_authorize
wait_until 10 has_titled "Authorize this computer" || fail "no Authorize this computer window"
wait_until 10 test -s "$work/created.txt" || fail "no request was created"
grep -qx '{"label":"Work computer"}' "$work/created.txt" || fail "the request's body is not the label"
wait_until 10 log_has "$work/app-configured.log" "WorkDeviceAuthorization: showing the code ABCD-EFGH with a QR code" \
  || fail "the window does not show ABCD-EFGH with a QR code"
wait_until 5 has_qr || fail "no QR code on screen"
if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then python3 "$here/support/x11_tool.py" screenshot "$GLIMMETS_E2E_SCREENSHOT"; fi
echo "ok: the window shows ABCD-EFGH and a QR code"
wait_until 20 log_has "$work/app-configured.log" "WorkDeviceAuthorization: waiting 5 s" || fail "the first poll was not pending"
wait_until 20 log_has "$work/app-configured.log" "WorkDeviceAuthorization: authorized" || fail "the window did not reach Authorized"
wait_until 10 log_has "$work/app-configured.log" "WorkDeviceAuthorization: account: Authorized work computer" \
  || fail "the account does not read Authorized work computer"
wait_until 5 eval '! has_qr' || fail "the QR code stayed after the authorization"
[ "$(grep -c . "$work/status.txt")" -eq 2 ] || fail "expected two status calls"
[ "$(grep -cvx "DeviceAuthorization $GLIMMETS_E2E_SECRET" "$work/status.txt")" -eq 0 ] || fail "a status call lacked the secret"
[ "$(grep -cx "DeviceAuthorization $GLIMMETS_E2E_SECRET" "$work/exchange.txt")" -eq 1 ] || fail "expected one exchange with the secret"
echo "ok: pending, then approved: one exchange, and this computer reads Authorized work computer"

stop_app $pid configured || fail "no clean stop"

# 3. No log and no preference holds the secret or the credential.
for text in "$GLIMMETS_E2E_SECRET" "$GLIMMETS_E2E_CREDENTIAL"; do
  if grep -rqF "$text" "$work"/app-*.log "$XDG_CONFIG_HOME" 2>/dev/null; then fail "a secret is in a log or preference"; fi
done
echo "PASS"
SCRIPT
