#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the app need, only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-multimedia-dev qt6-svg-dev
  libgl-dev libxkbcommon-dev
  nlohmann-json3-dev libssl-dev libsecret-1-dev libglib2.0-dev libarchive-dev libqrencode-dev
  libxcb1-dev libxcb-ewmh-dev libxcb-icccm4-dev libxcb-shape0-dev libxcb-xfixes0-dev libxcb-xinput-dev libxcb-screensaver0-dev
  libx11-xcb-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev lld gdb
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils desktop-file-utils xdg-utils xcompmgr
  dbus gnome-keyring libsecret-tools
  qt6-qpa-plugins libqt6svg6
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO=sudo
  else
    echo "These packages are missing; install them as root and run again:" >&2
    echo "  apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else
  SUDO=
fi

echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
