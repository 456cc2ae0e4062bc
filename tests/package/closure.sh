#!/usr/bin/env bash
# usage: closure.sh <folder with the package> <version>
# What apt would install with the package on a system that has nothing yet (an empty dpkg status), with
# apt's defaults (Recommends too): resolved, counted and summed, nothing installed. Neither Qt Multimedia
# nor the codec stacks behind such a library (gstreamer, ffmpeg) may be in it.
set -uo pipefail
out=$1
version=$2

for tool in apt-get apt-cache dpkg-deb; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done
deb=$(find "$(realpath "$out")" -maxdepth 1 -name "ombrel_${version}_*.deb" | head -1)
[ -n "$deb" ] || { echo "FAIL: no package in $out" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/ombrel-closure.XXXXXX")
trap 'rm -rf "$work"' EXIT
: >"$work/status"
# An empty system of its own; apt writes no cache and takes no lock of this machine's.
apt=(-o Dir::State::status="$work/status" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
    -o Debug::NoLocking=1)
if ! apt-cache "${apt[@]}" show libc6 >/dev/null 2>&1; then
    echo "SKIP: apt has no package lists here (apt-get update)" >&2
    exit 77
fi
if ! apt-get "${apt[@]}" -s install "$deb" >"$work/apt" 2>&1; then
    cat "$work/apt" >&2
    echo "FAIL: apt cannot resolve what the package needs" >&2
    exit 1
fi
awk '/^Inst /{ v = $3; gsub(/[()]/, "", v); print $2, v }' "$work/apt" >"$work/closure"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
for needed in ombrel qt6-wayland libqt6widgets6 espeak-ng-data libpulse0; do
    grep -q "^$needed " "$work/closure" || fail "$needed is not among what apt would install"
done
heavy=$(awk '{ print $1 }' "$work/closure" \
    | grep -E '^(libqt6multimedia|qt6-multimedia|gstreamer|libgstreamer|libav(codec|format|filter|device|util)[0-9]|libsw(scale|resample)[0-9]|libpostproc|ffmpeg)')
[ -z "$heavy" ] || fail "apt would install $(echo $heavy)"

# Installed-Size is in KiB; figures in MB as apt's own summary gives them.
others=$(grep -v '^ombrel ' "$work/closure" | tr ' ' '=')
kib=$(apt-cache "${apt[@]}" show $others 2>/dev/null | awk '/^Package:/{ p = $2 } /^Installed-Size:/{ s[p] = $2 } END { for (p in s) t += s[p]; print t }')
own=$(dpkg-deb -f "$deb" Installed-Size)
echo "apt would install $(wc -l <"$work/closure") packages, $(((kib + own) * 1024 / 1000000)) MB, on a system that has nothing"

[ "$failures" -eq 0 ] || exit 1
