#!/usr/bin/env bash
# The Debian package, unpacked into a scratch root (dpkg-deb -x: the machine's packages are not
# touched): it holds the game, its content, the menu entry and the icon, and the installed game
# finds its content beside itself and plays a few frames headless.
# Usage: package_install.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/out" "$scratch/root"
(cd "$build" && cpack -G DEB -B "$scratch/out" >/dev/null)
deb=$(ls "$scratch"/out/*.deb)
dpkg-deb -x "$deb" "$scratch/root"
for f in usr/bin/sniper usr/share/sniper/content/build_order.json usr/share/applications/sniper.desktop \
         usr/share/icons/hicolor/256x256/apps/sniper.png; do
  [ -s "$scratch/root/$f" ] || { echo "FAIL: the package lacks $f"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q fonts-dejavu-core || { echo "FAIL: no font dependency"; exit 1; }
# The installed game, with the sources out of reach, must read the installed content.
game="$scratch/root/usr/bin/sniper"
"$game" --version | grep -qx "sniper [0-9.]*"
"$game" --headless --frames 30 --data-dir "$scratch/data"
grep -q "$scratch/root/usr/share/sniper/content" "$scratch/data/sniper.log" ||
  { echo "FAIL: the installed game did not read its installed content:"; cat "$scratch/data/sniper.log"; exit 1; }
echo "package ok: $(basename "$deb")"
