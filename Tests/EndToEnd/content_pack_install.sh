#!/usr/bin/env bash
# Content packs fetched after a restored sign-in, on a virtual X display. A loopback stand-in of the identity
# service hands out a ticket for Duve's pack (his frames in orange, zipped) and answers 404 for every other
# pack. The app starts with a personal session in its private secure-item file, art from the pack cache only
# (GLIMMETS_FORCE_CONTENT_PACK_CACHE=1) and the stand-in as its identity service: the stand-in sees the
# ticket requests in ascending species order, each with the session's bearer, and one archive download
# without it; the pack's ".pack-meta.json" holds the archive's lower-case digest; each pack not found is
# logged with its id and the 404, never with the service's address; no log line holds the bearer, and Qt
# never warns of a reply failed twice. Relaunched, `--glimmet duve` shows Duve in orange and in none of his
# own colours.
# Usage: content_pack_install.sh <path of the app binary>
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
frames="$(dirname "$binary")/Resources/GlimmetsFamily_DesktopGlimmets/Sprites/duve"
ls "$frames"/*.png >/dev/null 2>&1 || { echo "FAIL: no Duve frames in $frames"; exit 1; }
art_colours=$(sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) .*/\1/p' "$here/../../Art/duve/species.txt" | tr '\n' ' ')
[ -n "$art_colours" ] || { echo "FAIL: no palette in Art/duve/species.txt"; exit 1; }

source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
# Secure items go to the private files, not to a Secret Service of the machine's session.
unset DBUS_SESSION_BUS_ADDRESS GLIMMETS_DEV_ACCOUNT GLIMMETS_ISOLATED_GUEST_QA

# Duve's pack: his frames in orange under "frames/", zipped.
mkdir -p "$work/pack/frames"
python3 "$here/support/orange_frames.py" "$frames" "$work/pack/frames" || { echo "FAIL: could not recolour Duve's frames"; exit 1; }
python3 - "$work/pack" "$work/duve.zip" <<'PY' || { echo "FAIL: could not zip Duve's pack"; exit 1; }
import os, sys, zipfile
source, target = sys.argv[1:]
with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as archive:
    for name in sorted(os.listdir(os.path.join(source, "frames"))):
        archive.write(os.path.join(source, "frames", name), "frames/" + name)
PY
digest=$(sha256sum "$work/duve.zip" | cut -d' ' -f1)

# A personal session in the secure-item file the app reads when no Secret Service answers.
credential="e2e-bearer-$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
python3 - "$work/data/com.zentrova.DesktopGlimmets/SecureItems" "$credential" <<'PY' || { echo "FAIL: no session file"; exit 1; }
import base64, hashlib, json, os, sys
folder, credential = sys.argv[1:]
service, account = "com.zentrova.DesktopGlimmets.session", "application-session"
address = "".join(f"{len(part)}:{part}" for part in ("generic-password", service, account, "0"))
os.makedirs(folder, mode=0o700, exist_ok=True)
os.chmod(folder, 0o700)
payload = {"accountID": "C0FFEE00-1111-4111-8111-111111111111", "sessionID": "5E55102A-2222-4222-8222-222222222222",
           "credential": credential, "expiresAt": 3000000000.0}
item = {"class": "generic-password", "service": service, "account": account, "synchronizable": False,
        "accessible": "after-first-unlock-this-device-only",
        "data": base64.b64encode(json.dumps(payload).encode()).decode()}
path = os.path.join(folder, hashlib.sha256(address.encode()).hexdigest() + ".json")
with open(os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "w") as f:
    json.dump(item, f)
PY

# The identity service's stand-in: Duve's ticket (its digest in upper case) and archive, 404 for any other
# pack. It writes down each ticket's pack and whether it came with the session's bearer, and each archive
# download and whether it carried any credential; never the credential itself.
cat > "$work/identity.py" <<'PY'
import json, os, sys
work, support, archive, digest, credential = sys.argv[1:6]
sys.path.insert(0, support)
from identity_stand_in import JsonService, note, serve
class Service(JsonService):
    def do_POST(self):
        if self.path != "/v1/content-packs/tickets":
            return self.answer(404, {})
        pack = json.loads(self.body() or b"{}").get("contentPackId", "")
        bearer = "bearer" if self.headers.get("Authorization") == "Bearer " + credential else "no-bearer"
        note(work, "tickets.txt", pack + " " + bearer)
        if pack != "content.species.duve":
            return self.answer(404, {})
        port = self.server.server_address[1]
        self.answer(200, {"contentPackId": pack, "version": "e2e-1", "sha256": digest.upper(),
                          "byteSize": os.path.getsize(archive), "expiresAt": "2099-01-01T00:00:00Z",
                          "downloadURL": f"http://127.0.0.1:{port}/archives/duve.zip"})
    def do_GET(self):
        note(work, "downloads.txt", self.path + " " + ("credential" if self.headers.get("Authorization") else "none"))
        if self.path != "/archives/duve.zip":
            return self.answer(404, {})
        data = open(archive, "rb").read()
        self.send_response(200)
        self.send_header("Content-Type", "application/zip")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
serve(work, Service)
PY
python3 "$work/identity.py" "$work" "$here/support" "$work/duve.zip" "$digest" "$credential" &
service=$!
trap 'kill $service 2>/dev/null; rm -rf "$work"' EXIT
wait_until 10 test -s "$work/port.txt" || { echo "FAIL: the identity stand-in did not start"; exit 1; }
export GLIMMETS_IDENTITY_BASE_URL="http://127.0.0.1:$(cat "$work/port.txt")"
export GLIMMETS_FORCE_CONTENT_PACK_CACHE=1 GLIMMETS_E2E_CREDENTIAL="$credential" GLIMMETS_E2E_DIGEST="$digest"

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$art_colours" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; art_colours="$4"; source "$support/app_on_virtual_display.sh"
pack="$XDG_DATA_HOME/com.zentrova.DesktopGlimmets/ContentPacks/content.species.duve/active"
pid=
fail() { echo "FAIL: $*"; for f in "$work"/*.log "$work"/*.txt; do [ -f "$f" ] && { echo "--- $f"; tail -n 40 "$f"; }; done
         [ -n "$pid" ] && kill -KILL $pid 2>/dev/null; exit 1; }
# The creature panels: the app's visible windows that are not of the normal type ("x y width height").
creatures() {
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$X $Y $WIDTH $HEIGHT"
  done
}
# Orange pixels and pixels of Duve's own palette in his panel: "orange own" on stdout.
colour_counts() {
  read -r cx cy cw ch < <(creatures | head -n 1) || return 1
  python3 "$support/x11_tool.py" colours "$cx" "$cy" "$cw" "$ch" | python3 -c '
import sys
own = set(sys.argv[1].split())
counts = dict(line.split() for line in sys.stdin)
print(int(counts.get("ff8000", 0)), sum(int(n) for c, n in counts.items() if c in own))
' "$art_colours"
}
orange_on_screen() {
  read -r orange own < <(colour_counts) || return 1
  [ "$orange" -gt 300 ] && [ "$own" = 0 ]
}

# 1. The restored session starts the fetch of every missing pack.
"$binary" > "$work/first.log" 2>&1 &
pid=$!
wait_until 90 log_has "$work/first.log" "ContentPacks: fetch of missing packs ended" || fail "the fetch never ended"
log_has "$work/first.log" "ContentPacks: fetch of missing packs ended: 1 installed, [0-9]+ failed" || fail "Duve's pack was not installed"
asked=$(sed -nE 's/.*fetching missing packs among ([0-9]+) species.*/\1/p' "$work/first.log" | head -n 1)
failed=$(sed -nE 's/.*fetch of missing packs ended: 1 installed, ([0-9]+) failed.*/\1/p' "$work/first.log" | head -n 1)
[ "$(wc -l < "$work/tickets.txt")" -eq $((failed + 1)) ] || fail "$(wc -l < "$work/tickets.txt") tickets asked for, $((failed + 1)) expected"
[ "$failed" -gt 10 ] && [ "$failed" -lt "$asked" ] || fail "$failed failures among $asked species"
cut -d' ' -f1 "$work/tickets.txt" | LC_ALL=C sort -c || fail "the tickets were not asked for in ascending species order"
[ "$(cut -d' ' -f1 "$work/tickets.txt" | sort -u | wc -l)" -eq "$(wc -l < "$work/tickets.txt")" ] || fail "a pack was asked for twice"
grep -q "^content.species.duve bearer$" "$work/tickets.txt" || fail "no ticket for Duve's pack with the bearer"
! grep -qv " bearer$" "$work/tickets.txt" || fail "a ticket request without the session's bearer"
[ "$(cat "$work/downloads.txt")" = "/archives/duve.zip none" ] || fail "not one download without credentials: $(cat "$work/downloads.txt")"
python3 - "$pack/.pack-meta.json" "$GLIMMETS_E2E_DIGEST" <<'PY' || fail "the pack's meta record is not the ticket's"
import json, sys
meta = json.load(open(sys.argv[1]))
assert meta["sha256"] == sys.argv[2] and meta["sha256"] == meta["sha256"].lower(), meta["sha256"]
assert meta["contentPackId"] == "content.species.duve" and meta["version"] == "e2e-1", meta
PY
ls "$pack/frames/"*.png >/dev/null 2>&1 || fail "no frames unpacked"
reasons=$(grep -cE "ContentPacks: content\.species\.[a-z0-9-]+ not installed: ticket: http\(notFound\): status 404$" "$work/first.log")
[ "$reasons" -eq "$failed" ] || fail "$reasons failed packs logged with their reason, $failed expected"
! grep "not installed" "$work/first.log" | grep -q "127.0.0.1" || fail "a failure names the service's address"
echo "ok: $((failed + 1)) tickets in ascending order with the bearer, one plain download, Duve's pack installed"
stop_app $pid first || fail "no clean stop"

# 2. Relaunched, Duve comes from his pack.
"$binary" --glimmet duve > "$work/second.log" 2>&1 &
pid=$!
wait_until 20 eval '[ -n "$(creatures)" ] || ! kill -0 $pid 2>/dev/null' || fail "Duve was never spawned"
kill -0 $pid 2>/dev/null || fail "the app exited early"
wait_until 15 orange_on_screen || fail "Duve is not drawn from the pack (orange, own pixels: $(colour_counts))"
if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then python3 "$support/x11_tool.py" screenshot "$GLIMMETS_E2E_SCREENSHOT"; fi
stop_app $pid second || fail "no clean stop"

# 3. No log line holds the bearer, and no reply was failed twice.
if grep -qF "$GLIMMETS_E2E_CREDENTIAL" "$work"/*.log; then fail "the bearer is in a log"; fi
if grep -q "must only be called once" "$work"/*.log; then fail "Qt warns of a reply failed twice"; fi
echo "PASS: Duve's pack was fetched after the restored sign-in and drawn in orange after a relaunch"
SCRIPT
