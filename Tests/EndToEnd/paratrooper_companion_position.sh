#!/usr/bin/env bash
# The Paratrooper's resting place through the companion record. Installed into a temporary prefix whose
# build information switches cloud sync on: dragged elsewhere and let go, once it rests the record
# "current" in the private cloud folder holds its saved origin; started again with empty settings (a
# second computer on the same cloud folder) its window comes to that place. Run from the build folder,
# where cloud sync stays off, the folder stays empty.
set -u
binary="$1"
build="$(cd "$(dirname "$binary")" && pwd)"
binary="$build/$(basename "$binary")"
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do [ -f "$f" ] && { echo "--- $f"; tail -n 40 "$f"; }; done; exit 1; }
for tool in cmake xdotool python3 Xvfb; do
  command -v "$tool" >/dev/null || fail "$tool is missing; run bash Scripts/install-dependencies.sh"
done

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 || fail "cmake --install failed"
info=$(find "$prefix" -path '*GlimmetsFamily_DesktopGlimmets/BundleInfo.json' | head -n 1)
[ -n "$info" ] || fail "the installed resources hold no BundleInfo.json"
printf '{\n  "TuckitGrommlesEnableCloudKit": true\n}\n' > "$info"
mkdir -p "$work/cloud"

# run <program> <name> <mode>: one launch of the Paratrooper with empty settings on its own display.
#   drag: drags it 300 px to the left and, once it rests, prints its window's "x y" to $work/<name>.place
#   await X Y: waits for its window to come to X Y
run() {
  rm -rf "$work/home" "$work/runtime" "$work/tmp"
  mkdir -p "$work/home" "$work/runtime" "$work/tmp"
  chmod 700 "$work/runtime" "$work/tmp"
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
  XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp" \
  GLIMMETS_MANAGED_PREFERENCES_PATH="$work/managed.json" GLIMMETS_CLOUD_DATABASE_DIR="$work/cloud" \
    "$here/support/virtual_display" bash -s "$work" "$here" "$@" <<'SCRIPT'
set -u
work="$1"; here="$2"; app="$3"; name="$4"; mode="$5"
unset QT_QPA_PLATFORM GLIMMETS_RESOURCE_DIR GLIMMETS_SPAWN XDG_CURRENT_DESKTOP DESKTOP_SESSION
pid=
fail() { echo "FAIL ($name): $*"; [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; tail -n 40 "$work/$name.log"; exit 1; }
# shellcheck source=support/app_on_virtual_display.sh
source "$here/support/app_on_virtual_display.sh"
# The creature's window (the app's only window that is not an ordinary one): "x y width height".
creature() { python3 "$here/support/x11_tool.py" windows "$pid" | head -n 1; }
# Rests: the same place for half a second.
resting() {
  local first
  first=$(creature) && [ -n "$first" ] || return 1
  holds_for 500 eval '[ "$(creature)" = "$first" ]'
}

cd "$work"
"$app" --glimmet paratrooper > "$work/$name.log" 2>&1 &
pid=$!
wait_until 30 resting || fail "the Paratrooper never came to rest"
read -r x y w h < <(creature)
case "$mode" in
  drag)
    # Along the floor, and still at the release, so that it is let go where it stands.
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) mousedown 1
    for step in 1 2 3 4 5 6; do xdotool mousemove $((x + w / 2 - step * 50)) $((y + h / 2)); done
    still() { read -r sx _ < <(creature); [ "$sx" -le $((x - 250)) ]; }
    wait_until 10 still || fail "the Paratrooper did not follow the drag: $(creature)"
    xdotool mouseup 1
    moved() { read -r nx _ < <(creature); [ "$nx" -le $((x - 200)) ] && resting; }
    wait_until 30 moved || fail "the Paratrooper was not dragged to the left and let rest: $(creature)"
    saved() { find "$work/home/config" -name '*.json' -exec grep -l '"desktopglimmets.paratrooper.origin.x"' {} + | grep -q .; }
    wait_until 10 saved || fail "its place was not saved"
    read -r nx ny _ < <(creature)
    echo "$nx $ny" > "$work/$name.place"
    find "$work/home/config" -name '*.json' -exec grep -l '"desktopglimmets.paratrooper.origin.x"' {} + | head -n 1 > "$work/$name.preferences"
    cp "$(cat "$work/$name.preferences")" "$work/$name.preferences.json"
    ;;
  await)
    arrived() { read -r nx ny _ < <(creature); [ "$nx" -eq "$6" ] && [ "$ny" -eq "$7" ]; }
    wait_until 20 arrived "$@" || fail "the Paratrooper stands at $(creature), not at the record's place $6 $7 (record: $(cat "$work/cloud/current.json"))"
    ;;
esac
stop_app "$pid" "$name" || exit 1
SCRIPT
}

# 1. Installed: the drag's resting place reaches the record.
run "$prefix/bin/DesktopGlimmets" first drag || exit 1
record="$work/cloud/current.json"
recorded() { [ -f "$record" ] && python3 - "$record" "$work/first.preferences.json" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
fields = {key: list(value.values())[0] for key, value in document["fields"].items()}
saved = json.load(open(sys.argv[2]))
assert document["recordType"] == "TuckitCompanion", document
assert fields["speciesId"] == "paratrooper", fields
assert "deletedAt" not in fields, fields
assert abs(fields["originX"] - saved["desktopglimmets.paratrooper.origin.x"]) < 1e-6, (fields, saved)
assert abs(fields["originY"] - saved["desktopglimmets.paratrooper.origin.y"]) < 1e-6, (fields, saved)
PY
}
recorded || fail "the record \"current\" does not hold the saved origin: $(cat "$record" 2>/dev/null)"

# 2. A second computer on the same cloud folder: its Paratrooper comes to the record's place (on the floor,
# as in the first run; the record's x, since a creature let go with a little speed may still slide after
# its place was saved).
read -r _ py < "$work/first.place"
px=$(python3 -c 'import json, sys; print(round(list(json.load(open(sys.argv[1]))["fields"]["originX"].values())[0]))' "$record")
run "$prefix/bin/DesktopGlimmets" second await "$px" "$py" || exit 1

# 3. From the build folder: cloud sync stays off.
rm -rf "$work/cloud"; mkdir -p "$work/cloud"
run "$binary" build drag || exit 1
[ -z "$(ls -A "$work/cloud")" ] || fail "the build folder's app wrote into the cloud folder: $(ls "$work/cloud")"
echo "OK: the resting place went to the companion record and back to a second computer; the build folder's app wrote nothing"
