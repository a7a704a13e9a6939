#!/usr/bin/env bash
# The .deb as a player gets it: made by tools/package.sh from a copy of this tree, unpacked into
# a scratch root after the copy's assets/ are moved away (so the compiled-in source folder does
# not exist), then the unpacked game plays a headless script and draws a screenshot with the
# assets and fonts it finds by itself; the menu entry and the software centre's page are
# validated as installed. WORK_DIR keeps it all; without it a fresh folder under /tmp does, removed
# when the test passes.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
brontavo_install_deps "${BRONTAVO_PACKAGE_PACKAGES[@]}"
work="${1:-}"
keep=1
[ -n "$work" ] || { work=$(mktemp -d "${TMPDIR:-/tmp}/brontavo-package.XXXXXX"); keep=0; }
fail() { echo "package test: FAILED, $*" >&2; exit 1; }

rm -rf "$work/source" "$work/root" "$work/save"
mkdir -p "$work/source" "$work/save"
tar --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$work/source"
deb=$(bash "$work/source/tools/package.sh") || fail "tools/package.sh did not make the .deb"
mv "$work/source/assets" "$work/source-assets-moved-away"
dpkg-deb -x "$deb" "$work/root"
echo "package test: $(basename "$deb"), $(du -k "$deb" | cut -f1) KB; Depends: $(dpkg-deb -f "$deb" Depends)"

depends=$(dpkg-deb -f "$deb" Depends)
for p in fonts-dejavu-core libsdl2-2.0-0 libfontconfig1 libc6; do
    [[ "$depends" == *"$p"* ]] || fail "the .deb does not depend on $p (Depends: $depends)"
done
usr="$work/root/usr"
[ -x "$usr/bin/brontavo" ] || fail "no usr/bin/brontavo in the .deb"
[ -f "$usr/share/brontavo/Store/Products.json" ] || fail "no assets in usr/share/brontavo"
[ -f "$usr/share/icons/hicolor/scalable/apps/brontavo.svg" ] || fail "no scalable icon"
for size in 16 24 32 48 64 128 256; do
    png="$usr/share/icons/hicolor/${size}x${size}/apps/brontavo.png"
    file "$png" 2>/dev/null | grep -q "PNG image data, $size x $size" || fail "no ${size}x${size} icon PNG ($png)"
done

desktop=$(ls "$usr"/share/applications/*.desktop)
metainfo=$(ls "$usr"/share/metainfo/*.metainfo.xml)
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log" >&2; fail "appstreamcli validate: $metainfo"; }
appstreamcli validate-tree --no-net "$work/root" >"$work/appstream-tree.log" 2>&1 ||
    { cat "$work/appstream-tree.log" >&2; fail "appstreamcli validate-tree: $work/root"; }
grep -q "^Exec=brontavo$" "$desktop" || fail "the menu entry does not start brontavo"

# The game's stderr has its warnings and errors: any error (a sprite or font it could not
# read) fails the test, as a missing asset would fail the script.
script="$PWD/tests/install/installed.script"
if ! (cd "$work" && "$usr/bin/brontavo" --headless --script "$script" \
        --save-dir "$work/save" --now 1767225600 --seed 7 --size 540x960 >"$work/game.log" 2>&1); then
    cat "$work/game.log" >&2
    fail "the installed game did not play its script"
fi
if grep -q "error:" "$work/game.log"; then cat "$work/game.log" >&2; fail "the installed game reported errors"; fi
file "$work/installed.png" | grep -q "PNG image data, 540 x 960" || fail "no screenshot from the installed game"
echo "package test: the unpacked game played from $usr/share/brontavo and drew its screenshot"
[ "$keep" = 1 ] || rm -rf "$work"
