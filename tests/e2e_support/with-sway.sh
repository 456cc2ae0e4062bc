#!/usr/bin/env bash
# Runs a test program as a native Wayland client of a headless sway of its own (no XWayland), with
# WAYLAND_DISPLAY and SWAYSOCK set for it, swaymsg and grim at hand.
#   with-sway.sh PROGRAM [ARGUMENT...]

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=sway.sh
source "$here/sway.sh"
need_tools sway swaymsg grim

# The caller's logging rules go to the program.
rules=${QT_LOGGING_RULES-}
private_session sway-client
start_sway native
status=0
QT_LOGGING_RULES=$rules QT_QPA_PLATFORM=wayland "$@" || status=$?
exit $status
