#!/usr/bin/env bash
# usage: run.sh <build folder> <source folder> <version> <folder for the package>
set -uo pipefail
build=$1
source=$2
version=$3
out=$4

for tool in cpack dpkg-deb dpkg-shlibdeps lintian appstreamcli desktop-file-validate; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/ombrel-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The package, from what is already built; left in the out folder for the tests that follow.
rm -rf "$out"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack did not make the package" >&2
    exit 1
fi
deb=$(find "$out" -maxdepth 1 -name "ombrel_${version}_*.deb" | head -1)
[ -n "$deb" ] || { echo "FAIL: no ombrel_${version}_*.deb in $(ls "$out")" >&2; exit 1; }

# Its relations. The libraries come from dpkg-shlibdeps; the Wayland plugin is needed where there is no
# XWayland; no package is named twice; nothing of Qt Multimedia.
names() { tr ',|' '\n\n' | sed 's/(.*)//; s/:any//; s/[[:space:]]//g' | grep -v '^$'; }
depends=$(dpkg-deb -f "$deb" Depends)
relations=$(dpkg-deb -f "$deb" Pre-Depends Depends Recommends Suggests | sed 's/^[A-Za-z-]*: //')
echo "Depends: $depends"
echo "$depends" | names | grep -qx 'qt6-wayland' || fail "Depends lacks qt6-wayland"
echo "$depends" | names | grep -qx 'libpulse0' || fail "Depends lacks libpulse0 (the sound server's library)"
twice=$(echo "$relations" | names | sort | uniq -d)
[ -z "$twice" ] || fail "named twice in the relations: $twice"
if echo "$relations" | names | grep -q 'multimedia'; then fail "the relations name Qt Multimedia"; fi
if dpkg-deb -f "$deb" Recommends | names | grep -qxE 'mpv|vlc'; then
    fail "a Video CD player is recommended (a codec stack by default)"
fi

# Its contents.
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|/$||' >"$work/contents"
for path in \
    ./usr/bin/ombrel \
    ./usr/libexec/ombrel/ombrel-vcd-read \
    ./usr/share/ombrel/help/index.html \
    ./usr/share/ombrel/pictures/ombrel.svg \
    ./usr/share/applications/ombrel.desktop \
    ./usr/share/metainfo/io.github.ombrel.Ombrel.metainfo.xml \
    ./usr/share/man/man1/ombrel.1.gz \
    ./usr/share/qlogging-categories6/ombrel.categories \
    ./usr/share/dbus-1/services/io.github.ombrel.Ombrel.service \
    ./usr/share/dbus-1/interfaces/io.github.ombrel.Ombrel1.xml \
    ./usr/share/icons/hicolor/scalable/apps/ombrel.svg \
    ./usr/share/icons/hicolor/16x16/apps/ombrel.svg \
    ./usr/share/icons/hicolor/32x32/apps/ombrel.svg \
    ./usr/share/doc/ombrel/copyright \
    ./usr/share/doc/ombrel/changelog.gz; do
    grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
grep -q '^\./usr/share/ombrel/characters/.' "$work/contents" || fail "the package holds no character"
for stray in CMakeLists.txt ombrel.1 ombrel.categories copyright changelog io.github.ombrel.Ombrel1.xml \
    io.github.ombrel.Ombrel.service.in; do
    if grep -q "^\./usr/share/ombrel/$stray\$" "$work/contents"; then fail "$stray is installed as data"; fi
done
if grep -q '^\./usr/local' "$work/contents"; then fail "the package installs under /usr/local"; fi

# The validators.
root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/ombrel.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.ombrel.Ombrel.metainfo.xml" \
    || fail "appstreamcli validate"
# An error or a warning fails, and so does lintian failing to look. No tag is accepted: should one become
# unavoidable, it goes here with the reason, as --suppress-tags. The notes (-I) are shown too: among them
# lintian tells what hardening the programs lack.
lintian_status=0
lintian --allow-root --display-info --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 ||
    lintian_status=$?
cat "$work/lintian"
[ "$lintian_status" -eq 0 ] || fail "lintian found errors or warnings (status $lintian_status)"
if grep -q ': hardening-' "$work/lintian"; then fail "lintian finds the programs not hardened"; fi

# The session bus starts the packaged program for a call to its name.
service="$root/usr/share/dbus-1/services/io.github.ombrel.Ombrel.service"
grep -qx 'Name=io.github.ombrel.Ombrel' "$service" || fail "the service file names another name"
grep -qx 'Exec=/usr/bin/ombrel' "$service" || fail "the service file starts $(grep '^Exec=' "$service")"

# The categories file names the categories the program defines, no more, no fewer.
grep -o 'Q_LOGGING_CATEGORY([a-zA-Z]*, "[^"]*"' "$source"/src/platform/linux/base/LinuxLog.cpp \
    | sed 's/.*"\(.*\)"/\1/' | sort >"$work/defined"
grep -v '^#' "$root/usr/share/qlogging-categories6/ombrel.categories" | awk 'NF { print $1 }' | sort >"$work/listed"
diff -u "$work/defined" "$work/listed" || fail "ombrel.categories and the program's categories differ"

# The unpacked program answers --version, in a home of its own, and touches nothing.
mkdir -p "$work/home"
out=$(env -i PATH="$PATH" HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/home" \
    timeout 20 "$root/usr/bin/ombrel" --version 2>&1)
[ "$out" = "ombrel $version" ] || fail "the packaged program's --version said '$out'"
[ -z "$(find "$work/home" -mindepth 1)" ] || fail "--version wrote into the home folder"

[ "$failures" -eq 0 ] || exit 1
echo "package: $(basename "$deb") built and validated"
