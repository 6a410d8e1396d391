#!/usr/bin/env bash
# Builds the Debian package from the committed tree (HEAD, not the working
# tree: uncommitted changes are not in it) and checks it: lintian (pedantic;
# any error or warning fails), desktop-file-validate and appstreamcli on the
# files the package holds. The build runs the whole test suite once
# (DEB_BUILD_OPTIONS=nocheck leaves it out).
#
#   bash scripts/package.sh [--install-check]
#
# The .deb, .changes and .buildinfo land in build/package/ (or
# ORVELLA_PACKAGE_DIR). --install-check then installs the package with apt,
# runs the installed program (--version, a run and its undo on a small tree)
# and removes the package again. Any failure exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."

install_check=0
for arg in "$@"; do
  case $arg in
    --install-check) install_check=1 ;;
    *) echo "usage: bash scripts/package.sh [--install-check]" >&2; exit 2 ;;
  esac
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

bash scripts/setup.sh package

out=${ORVELLA_PACKAGE_DIR:-$PWD/build/package}
mkdir -p "$out"
out=$(cd "$out" && pwd)
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
arch=$(dpkg --print-architecture)
deb=orvella_${version}_${arch}.deb
changes=orvella_${version}_${arch}.changes

# A fresh export of HEAD in a folder of this run's own; it and the other
# folders made here go at the end, and an installed package is removed.
work=$(mktemp -d "$out/build.XXXXXX")
checked=""
tree=""
installed=0
cleanup() {
  local status=$?
  rm -rf -- "$work"
  [ -z "$checked" ] || rm -rf -- "$checked"
  [ -z "$tree" ] || rm -rf -- "$tree"
  if [ "$installed" -eq 1 ]; then
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get remove -y orvella || status=1
  fi
  exit "$status"
}
trap cleanup EXIT
git archive --format=tar --prefix="orvella-$version/" HEAD | tar -x -C "$work"

case " ${DEB_BUILD_OPTIONS:-} " in
  *" parallel="*) ;;
  *) export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)" ;;
esac
echo "Building $deb (DEB_BUILD_OPTIONS=$DEB_BUILD_OPTIONS)"
start=$SECONDS
(cd "$work/orvella-$version" && dpkg-buildpackage -b -us -uc)
echo "Package built in $((SECONDS - start)) s"
for f in "$work"/orvella_"$version"_"$arch".{deb,changes,buildinfo} "$work"/orvella-dbgsym_"$version"_"$arch".deb; do
  if [ -e "$f" ]; then mv -f -- "$f" "$out/"; fi
done

echo "lintian:"
lintian --pedantic --display-info --fail-on error,warning "$out/$changes"

# The desktop entry and the AppStream data as the package holds them.
checked=$(mktemp -d)
dpkg-deb -x "$out/$deb" "$checked"
desktop-file-validate "$checked/usr/share/applications/io.github.orvella.Orvella.desktop"
appstreamcli validate --pedantic --no-net "$checked/usr/share/metainfo/io.github.orvella.Orvella.metainfo.xml"
echo "Checked: $out/$deb"

[ "$install_check" -eq 1 ] || exit 0

installed=1
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "$out/$deb"
[ "$(/usr/bin/orvella --version)" = "orvella $version" ]
# A run by type and its undo on a small tree, with a home of its own.
tree=$(mktemp -d)
mkdir -p "$tree/home" "$tree/in"
names=(a.mp3 b.jpg c.txt)
for name in "${names[@]}"; do printf '%s\n' "$name" >"$tree/in/$name"; done
cli() { env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$tree/home" /usr/bin/orvella "$@"; }
cli run "$tree/in" --by type --to "$tree/out" --quiet
[ -z "$(find "$tree/in" -type f)" ]
[ "$(find "$tree/out" -type f | wc -l)" -eq "${#names[@]}" ]
cli undo --quiet
[ -z "$(find "$tree/out" -type f 2>/dev/null)" ]
for name in "${names[@]}"; do [ "$(cat "$tree/in/$name")" = "$name" ]; done
echo "Installed $deb, ran it, sorted and undid a small tree; removing it again."
