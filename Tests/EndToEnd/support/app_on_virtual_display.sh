# Sourced by the end-to-end scripts that start the real app: a fresh home and private folders, and
# waiting for a condition with a deadline instead of sleeping.

# A fresh home with its XDG folders and a private runtime folder (the app's link socket lives there);
# sets $work, and $prefs_dir, the app's preferences folder in it (made, empty). Removed when the script ends.
fresh_home() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR="$work/runtime"
  export GLIMMETS_MANAGED_PREFERENCES_PATH="$work/managed.json"
  unset QT_QPA_PLATFORM GLIMMETS_SPAWN
  prefs_dir="$work/config/com.zentrova.DesktopGlimmets"
  mkdir -p "$prefs_dir"
}

# wait_until <seconds> <command…>: runs the command every 0.1 s until it succeeds; fails at the deadline.
wait_until() {
  local deadline=$(( $(date +%s%N) + $1 * 1000000000 )); shift
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# holds_for <milliseconds> <command…>: true while the command keeps succeeding for that long, looked at
# every 0.1 s; false the moment it fails (a property that must last, not a condition to wait for).
holds_for() {
  local deadline=$(( $(date +%s%N) + $1 * 1000000 )); shift
  while [ "$(date +%s%N)" -lt "$deadline" ]; do
    "$@" || return 1
    sleep 0.1
  done
}

# wait_until_still <seconds> <milliseconds> <command…>: waits up to <seconds> until the command's output
# (a place) has stayed the same for <milliseconds> running; a few quick looks could all fall in one stall
# of a busy machine, a span of time cannot. A failed look leaves the count running.
wait_until_still() {
  local seconds=$1
  still_for=$2 still_at="" still_since=0
  shift 2
  wait_until "$seconds" still_place "$@"
}
still_place() {
  local at; at=$("$@") || return 1
  [ "$at" = "$still_at" ] || { still_at=$at; still_since=$(date +%s%N); return 1; }
  [ $(( ($(date +%s%N) - still_since) / 1000000 )) -ge "$still_for" ]
}

# has_visible_window <pid>: the process has a mapped window on the display.
has_visible_window() { [ -n "$(xdotool search --onlyvisible --pid "$1" 2>/dev/null)" ]; }

# normal_window_count <pid>: the process's visible windows of the plain normal type: the control centre,
# and the context menu and its submenus while they are open (creature and prop panels are utility windows).
normal_window_count() {
  local w n=0
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && n=$((n + 1))
  done
  echo $n
}

# window_or_exit <pid>: the process has a mapped window, or it is gone (then there is no point waiting).
window_or_exit() { has_visible_window "$1" || ! kill -0 "$1" 2>/dev/null; }

# log_has <file> <extended regex>
log_has() { grep -qE "$2" "$1" 2>/dev/null; }

# stop_app <pid> <label>: SIGTERM, then a clean exit within 15 s (quitting flushes preferences and
# waits for running decodes, slow on a busy machine); prints why not and fails otherwise.
stop_app() {
  kill -TERM "$1"
  if ! wait_until 15 eval "! kill -0 $1 2>/dev/null"; then
    kill -KILL "$1"; echo "FAIL: $2: the app ignored SIGTERM"; return 1
  fi
  wait "$1"; local code=$?
  [ $code -eq 0 ] || { echo "FAIL: $2: exit code $code"; return 1; }
}

# art_colours <Art/…/species.txt>: the palette's colours as "rrggbb,rrggbb,…".
art_colours() { sed -nE 's/^\s+\S #([0-9a-fA-F]{6})\b.*/\1/p' "$1" | paste -sd, -; }

# art_pixels_of <pid> <width> <height> <Art/…/species.txt>: how many pixels of the process's window of
# that size show the art's colours; the window is found and read in one server grab, so a walking
# creature cannot move between the two. Fails while there is no such window.
art_pixels_of() {
  local seen
  seen=($(python3 "$(dirname "${BASH_SOURCE[0]}")/x11_tool.py" window-count "$1" "$2" "$3" "$(art_colours "$4")")) || return 1
  echo "${seen[4]}"
}

# guide_off_at_launch: preferences in the fresh home that keep the guide creature from starting at launch.
guide_off_at_launch() {
  echo '{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false}' \
    > "$prefs_dir/com.zentrova.DesktopGlimmets.json"
}

# paratrooper_landed <progress.json>: the Paratrooper's first landing is recorded there, with its unlock date.
paratrooper_landed() {
  python3 - "$1" <<'PY' 2>/dev/null
import json, sys
progress = json.load(open(sys.argv[1]))
landing = [r for r in progress["records"] if r["id"] == "paratrooper.firstLanding"]
sys.exit(0 if landing and landing[0]["count"] >= 1 and "unlockedAt" in landing[0] else 1)
PY
}
