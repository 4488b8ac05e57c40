#!/usr/bin/env bash
# Installed as a user installs it: `cmake --install` into a fresh prefix puts a valid desktop entry, the
# icon at every size and the link handlers where the desktop looks. The installed program, run with the
# build folder out of sight, finds its resources, shows its icon on its windows, and
# `xdg-open desktopglimmets://…` starts the installed handler, which hands the link to it.
set -u
binary="$1"
build="$(cd "$(dirname "$binary")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
app_id=com.zentrova.DesktopGlimmets
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done; exit 1; }

for tool in cmake desktop-file-validate update-desktop-database xdg-mime xdg-open xprop xdotool Xvfb; do
  command -v "$tool" >/dev/null || fail "$tool is missing; run bash Scripts/install-dependencies.sh"
done

cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 || fail "cmake --install failed"
entry="$prefix/share/applications/$app_id.desktop"
[ -x "$prefix/bin/DesktopGlimmets" ] || fail "no program in $prefix/bin"
desktop-file-validate "$entry" > "$work/validate.log" 2>&1 || fail "desktop-file-validate rejects the installed entry"
grep -qx "Exec=$prefix/bin/DesktopGlimmets %u" "$entry" || fail "the entry does not start the installed program"
for size in 16 22 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # Width and height from the PNG header (big-endian, well below 65536 here).
  dimensions=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
  [ "$dimensions" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dimensions"
done

# A desktop of its own: only the prefix's data, fresh user folders, no desktop environment's opener.
mkdir -p "$work/home" "$work/config-dirs" && mkdir -m 0700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export XDG_DATA_DIRS="$prefix/share" XDG_CONFIG_DIRS="$work/config-dirs" XDG_RUNTIME_DIR="$work/runtime"
export XDG_CURRENT_DESKTOP=X-Generic GLIMMETS_MANAGED_PREFERENCES_PATH="$work/managed.json"
unset DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID MATE_DESKTOP_SESSION_ID LXQT_SESSION_CONFIG BROWSER
unset QT_QPA_PLATFORM GLIMMETS_RESOURCE_DIR GLIMMETS_SPAWN

update-desktop-database "$prefix/share/applications" > "$work/update-desktop-database.log" 2>&1 \
  || fail "update-desktop-database failed"
for scheme in desktopglimmets tuckitglimmets; do
  handler=$(xdg-mime query default "x-scheme-handler/$scheme")
  [ "$handler" = "$app_id.desktop" ] || fail "xdg-mime names '$handler' for $scheme: links"
done

# The build folder is hidden behind an empty folder in a mount namespace of this test's own, so the
# installed program can find nothing there. Without namespaces the check still runs, with the folder seen.
hide=()
if [ "$(id -u)" = 0 ] && unshare --mount true 2>/dev/null; then
  hide=(unshare --mount)
elif unshare --map-root-user --mount true 2>/dev/null; then
  hide=(unshare --map-root-user --mount)
else
  echo "NOTE: no mount namespace here; the build folder stays visible to the installed program"
fi
run_without_build() {
  if [ ${#hide[@]} -eq 0 ]; then "$@"; return; fi
  "${hide[@]}" bash -c 'mount -t tmpfs -o size=1m,mode=0755 tmpfs "$1" && shift && exec "$@"' _ "$build" "$@"
}

run_without_build "$(dirname "$0")/support/virtual_display" bash -s "$prefix" "$work" "$build" "${#hide[@]}" <<'SCRIPT'
set -u
prefix="$1"; work="$2"; build="$3"; hidden="$4"
app="$prefix/bin/DesktopGlimmets"
pid=
fail() {
  echo "FAIL: $*"
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  for f in "$work"/*.log; do echo "--- $f"; cat "$f"; done
  exit 1
}
# Polls a condition until it holds or the deadline (seconds) passes; fails early if the app has gone.
wait_until() {
  local seconds="$1"; shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || return 1
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}
logged() { grep -qE "$1" "$work/app.log"; }
# The body colour and the glimmer of the drawn icon (ARGB) in a window icon of the app.
icon_is_the_art() {
  local w icon
  for w in $(xdotool search --pid "$pid" 2>/dev/null); do
    icon=$(xprop -id "$w" -notype -f _NET_WM_ICON 32c ' $0+' _NET_WM_ICON 2>/dev/null)
    [[ "$icon" == *" $((0xff3ea889)),"* && "$icon" == *" $((0xfff2c44c)),"* ]] && return 0
  done
  return 1
}

[ "$hidden" = 0 ] || [ -z "$(ls -A "$build")" ] || fail "the build folder is not hidden"
cd "$work"
"$app" > "$work/app.log" 2>&1 &
pid=$!
wait_until 30 logged "status item shown|no system tray is available" || fail "the installed app did not start"
logged "unable to find bundle|application icon is not in the resource bundle" && fail "the installed app misses its resources"
wait_until 20 icon_is_the_art || fail "no window of the installed app carries the drawn icon"

# The desktop's opener starts the installed handler from the entry; that launch hands the link over.
timeout 30 xdg-open "desktopglimmets://auth/callback?code=end-to-end&state=end-to-end" > "$work/xdg-open.log" 2>&1 \
  || fail "xdg-open did not open the link (exit $?)"
wait_until 20 logged "GlimmetDeepLink: link handed over by another launch" || fail "the link did not reach the running app"

kill -TERM "$pid"
deadline=$((SECONDS + 10))
while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the app ignored SIGTERM"
wait "$pid"; code=$?
[ $code -eq 0 ] || fail "exit code $code"
cat "$work/app.log"
echo "OK: installed, listed with its icon, found its resources and received a link through xdg-open"
SCRIPT
