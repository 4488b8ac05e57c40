#!/usr/bin/env bash
# Starts the real app under a virtual display, lets it run, sends SIGTERM and expects a clean exit.
set -u
binary="$1"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
unset QT_QPA_PLATFORM

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1" > "$2/app.log" 2>&1 &
  pid=$!
  sleep 3
  if ! kill -0 $pid 2>/dev/null; then echo "app exited early"; cat "$2/app.log"; exit 1; fi
  kill -TERM $pid
  for i in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "app ignored SIGTERM"; kill -KILL $pid; exit 1; fi
  wait $pid; code=$?
  cat "$2/app.log"
  [ $code -eq 0 ] || { echo "exit code $code"; exit 1; }
' _ "$binary" "$home"
