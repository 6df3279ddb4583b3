#!/bin/sh
# Installs the build with cmake --install and as a Debian package into
# scratch folders, checks where the files land, validates the desktop entry
# and the metainfo, and starts the packaged program under Xvfb to see its
# window. A cross build names the emulator that runs its programs.
# Usage: package_test.sh BUILD_DIR [EMULATOR...]
set -eu
build=$(cd "$1" && pwd)
shift
emulator="$*"
id=io.github.dravolin.Dravolin
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expect_files() {  # root
    for f in usr/bin/dravolin \
             usr/share/applications/$id.desktop \
             usr/share/metainfo/$id.metainfo.xml \
             usr/share/icons/hicolor/128x128/apps/$id.png \
             usr/share/icons/hicolor/scalable/apps/$id.svg \
             usr/share/doc/dravolin/copyright \
             usr/share/doc/dravolin/changelog.gz \
             usr/share/man/man1/dravolin.1.gz; do
        [ -f "$1/$f" ] || fail "missing $f"
    done
    file "$1/usr/share/icons/hicolor/128x128/apps/$id.png" | grep -q '128 x 128' ||
        fail "the icon is not 128 x 128"
}

echo "== cmake --install"
DESTDIR="$scratch/install" cmake --install "$build" --prefix /usr > /dev/null
expect_files "$scratch/install"
desktop-file-validate "$scratch/install/usr/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$scratch/install/usr/share/metainfo/$id.metainfo.xml" || fail "metainfo"

echo "== Debian package"
# The package this build makes, not whatever package lies in the folder.
touch "$scratch/before-cpack"
(cd "$build" && cpack -G DEB > "$scratch/cpack.log") || { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(find "$build" -maxdepth 1 -name 'dravolin_*.deb' -newer "$scratch/before-cpack")
[ "$(echo "$deb" | wc -w)" -eq 1 ] || { fail "cpack made no one package: $deb"; exit 1; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "Version is not $version"
dpkg-deb --info "$deb"
expected_arch=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -z "$expected_arch" ] || [ "$(dpkg-deb --field "$deb" Architecture)" = "$expected_arch" ] ||
    fail "Architecture is not $expected_arch"
depends=$(dpkg-deb --field "$deb" Depends)
for needed in libqt6widgets6 libc6 fonts-wine qt6-qpa-plugins qt6-translations-l10n; do
    echo "$depends" | grep -q "$needed" || fail "Depends lacks $needed: $depends"
done
dpkg-deb --extract "$deb" "$scratch/root"
expect_files "$scratch/root"
dpkg-deb --contents "$deb" | grep -q ' ./usr/lib/' && fail "the package ships libraries"
if command -v lintian > /dev/null; then
    # Debian's own checks: no errors; the warnings are shown.
    lintian --fail-on error --allow-root "$deb" || fail "lintian reports errors"
fi

echo "== the packaged program's window"
# Up to 10 s, or 60 s under an emulator. A second try only where the
# program could not reach the new X server, which xvfb-run has been seen
# to leave unready under qemu's load.
tries=100
[ -z "$emulator" ] || tries=600
for _ in 1 2; do
    found=$(xvfb-run -a sh -c '
        QT_QPA_PLATFORM=xcb $3 "$1" > "$2/run.log" 2>&1 &
        pid=$!
        for i in $(seq 1 "$4"); do
            if xwininfo -root -tree | grep -q "\"Dravolin\""; then echo yes; break; fi
            kill -0 "$pid" 2> /dev/null || break  # it has ended without a window
            sleep 0.1
        done
        kill "$pid" 2> /dev/null; wait "$pid" 2> /dev/null || true
    ' sh "$scratch/root/usr/bin/dravolin" "$scratch" "$emulator" "$tries")
    if [ "$found" != yes ] && grep -q "could not connect to display" "$scratch/run.log"; then
        sleep 2  # for the last server to be gone
        continue
    fi
    break
done
[ "$found" = yes ] || { cat "$scratch/run.log"; fail "no window titled Dravolin appeared"; }

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "install and package checks passed"
