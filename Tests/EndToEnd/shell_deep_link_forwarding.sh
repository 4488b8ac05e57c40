#!/usr/bin/env bash
# A second launch with a link or a launcher quick action hands it to the running app and exits; the
# running app receives it.
set -u
binary="$1"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
unset QT_QPA_PLATFORM
# Put Away All writes its runtime line only while diagnostics are on.
export GLIMMETS_RUNTIME_DIAGNOSTICS=1

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1" > "$2/first.log" 2>&1 &
  pid=$!
  sleep 3
  if ! kill -0 $pid 2>/dev/null; then echo "app exited early"; cat "$2/first.log"; exit 1; fi
  link="tuckitglimmets://playground"
  timeout 10 "$1" "$link" > "$2/second.log" 2>&1
  code=$?
  [ $code -eq 0 ] || { echo "second launch exit code $code"; cat "$2/second.log"; kill -TERM $pid; exit 1; }
  timeout 10 "$1" --dock-menu=put-away-all > "$2/third.log" 2>&1
  code=$?
  [ $code -eq 0 ] || { echo "quick action launch exit code $code"; cat "$2/third.log"; kill -TERM $pid; exit 1; }
  sleep 1
  kill -TERM $pid
  wait $pid
  cat "$2/first.log"
  grep -q "GlimmetDeepLink: link handed over by another launch" "$2/first.log" || { echo "link did not reach the running app"; exit 1; }
  grep -q "putAwayAll invoked" "$2/first.log" || { echo "the quick action did not reach the running app"; exit 1; }
' _ "$binary" "$home"
