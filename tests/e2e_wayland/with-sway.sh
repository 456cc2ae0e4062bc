#!/usr/bin/env bash
# Runs a test program as a native Wayland client of a headless sway of its own (no XWayland), with
# WAYLAND_DISPLAY and SWAYSOCK set for it, swaymsg and grim at hand.
#   with-sway.sh PROGRAM [ARGUMENT...]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$here/../e2e_support/lib.sh"
# shellcheck source=sway.sh
source "$here/sway.sh"
for tool in sway swaymsg grim; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

private_session sway-client
unset DISPLAY WAYLAND_DISPLAY
start_sway native
status=0
WAYLAND_DISPLAY=$wayland_socket QT_QPA_PLATFORM=wayland "$@" || status=$?
exit $status
