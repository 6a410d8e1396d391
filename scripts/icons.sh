#!/usr/bin/env bash
# Draws the program's icon, data/orvella.svg, as the PNG sizes desktops look
# for (data/icons/<N>x<N>/io.github.orvella.Orvella.png). Run it by hand after
# changing the drawing and commit the PNGs: the build and the package take
# them as they are and need no converter.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v rsvg-convert >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends librsvg2-bin
fi
for n in 16 22 24 32 48 64 128 256 512; do
  mkdir -p "data/icons/${n}x${n}"
  rsvg-convert -w "$n" -h "$n" -o "data/icons/${n}x${n}/io.github.orvella.Orvella.png" data/orvella.svg
done
