#!/usr/bin/env bash
# Builds tools/screenshot.cpp and takes the README's pictures of the real
# window under Xvfb, with a temporary home: docs/screenshot.png at the
# desktop's default font, docs/screenshot-de.png in German and
# docs/screenshot-12pt.png at a 12 point font.
# With arguments, takes one picture: OUT.png [POINTS [LANGUAGE]].
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if ! command -v xvfb-run >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends xvfb xauth
fi
cmake -S tools -B build/screenshot -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/screenshot --target orvella_screenshot -- -j2
shoot() {
  local home
  home=$(mktemp -d)
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x1024x24" build/screenshot/orvella_screenshot "$@"
  rm -rf "$home"
  echo "wrote $1"
}
if [ $# -gt 0 ]; then
  shoot "$@"
else
  shoot docs/screenshot.png
  shoot docs/screenshot-de.png 0 de
  shoot docs/screenshot-12pt.png 12
fi
