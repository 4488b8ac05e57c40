#!/usr/bin/env bash
# The Marketplace on a virtual X display, in the kit's end-to-end case over the real delegate, the
# application's catalogue and its art: Marketplace… shows the pack and creature grids with the pack
# icons; typing a pack's title through the X server keeps its card and its members; its card shows its
# title over "Glimmets in this pack" and "All Glimmets"; a query that matches nothing shows "No
# Marketplace results"; Duve's info button hands its Curiolog page to the browser command, a stand-in
# xdg-open that writes down the address.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the captures ("-marketplace", "-browse", "-pack" and "-empty"
# before ".png").
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
cat > "$work/bin/xdg-open" <<'STUB'
#!/bin/sh
printf '%s\n' "$1" >> "$GLIMMETS_E2E_BROWSER_LOG"
STUB
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
export GLIMMETS_E2E_BROWSER_LOG="$work/browser.log"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION BROWSER GLIMMETS_SPAWN GLIMMETS_SHOW_UNPUBLISHED

bash "$here/support/kit_tests_on_virtual_display.sh" "$binary" \
  'MarketplaceEndToEndX11.BrowsesSearchesOpensAPackAndHandsOffToTheCuriolog' || exit 1
grep -q "^https://" "$work/browser.log" 2>/dev/null || { echo "FAIL: the browser command got no address"; exit 1; }
echo "OK: the Marketplace browsed, searched, opened a pack and handed $(head -n1 "$work/browser.log") to the browser"
