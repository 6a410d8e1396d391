#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's packages, when missing.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config
          qt6-base-dev qt6-base-dev-tools libqt6gui6 libgl-dev
          qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
          googletest libgtest-dev libbenchmark-dev
          libexiv2-dev
          adwaita-icon-theme hicolor-icon-theme libqt6svg6 xdg-utils
          exfat-fuse fusefat exfatprogs dosfstools
          desktop-file-utils python3 python3-gi gir1.2-glib-2.0 gir1.2-nautilus-4.0)
# The benchmarks compare with tools people use for the same job.
if [ "${1:-}" = bench ]; then
  packages+=(libimage-exiftool-perl)
fi
# scripts/package.sh builds and checks the Debian package.
if [ "${1:-}" = package ]; then
  packages+=(debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
