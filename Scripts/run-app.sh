#!/usr/bin/env bash
# Installs what is missing, builds the app and starts it. Arguments are passed to the app
# (for example: bash Scripts/run-app.sh --glimmet duve).
set -euo pipefail
cd "$(dirname "$0")/.."
bash Scripts/install-dependencies.sh
cmake --preset default
cmake --build --preset default --parallel "$(nproc)" --target DesktopGlimmets
app=build/default/DesktopGlimmets
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY is empty): running under a virtual X display (Xvfb)."
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$app" "$@"
fi
exec "$app" "$@"
