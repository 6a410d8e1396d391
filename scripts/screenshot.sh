#!/usr/bin/env bash
# Builds tools/screenshot.cpp and takes docs/screenshot.png of the real
# window under Xvfb, with a temporary home.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: apt-get install -y xvfb xauth" >&2; exit 1; }
cmake -S tools -B build/screenshot -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/screenshot --target orvella_screenshot -- -j2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24" build/screenshot/orvella_screenshot "${1:-docs/screenshot.png}"
echo "wrote ${1:-docs/screenshot.png}"
