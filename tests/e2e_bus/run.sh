#!/usr/bin/env bash
# The end-to-end tests' session bus starts on demand only the helpers it names, whatever the machine has: a
# notification server that a desktop's session bus would start, found where such a bus looks (XDG_DATA_DIRS),
# is neither offered nor started on it.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$here/../e2e_support/lib.sh"
need_tools dbus-daemon dbus-send

private_session bus-services
machine=$work/machine
mkdir -p "$machine/dbus-1/services"
printf '#!/bin/sh\ntouch "%s/started"\n' "$work" >"$work/machine-server"
chmod +x "$work/machine-server"
printf '[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=%s/machine-server\n' "$work" \
    >"$machine/dbus-1/services/org.freedesktop.Notifications.service"
export XDG_DATA_DIRS=$machine:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}

# activatable ADDRESS: the names the bus there would start on demand, one a line.
activatable() {
    command -p dbus-send --bus="$1" --print-reply=literal --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.ListActivatableNames | tr -s ' ' '\n' | grep -v -e '^$' -e '^array' -e '^\[' -e '^\]'
}

echo "== the service file is one a bus offers when pointed at its folder"
private_bus system "<servicedir>$machine/dbus-1/services</servicedir>"
activatable "$DBUS_SYSTEM_BUS_ADDRESS" | grep -qx org.freedesktop.Notifications \
    || fail "the probe does not see the machine's notification server even where it is asked to look"

echo "== the session bus neither offers nor starts it"
session_bus
names=$(activatable "$DBUS_SESSION_BUS_ADDRESS") || fail "the session bus did not list its services"
grep -qx org.freedesktop.DBus <<<"$names" || fail "the list of services is not what the probe reads: $names"
grep -qx org.freedesktop.Notifications <<<"$names" && fail "the session bus offers the machine's notification server"
if command -p dbus-send --session --print-reply --dest=org.freedesktop.Notifications /org/freedesktop/Notifications \
    org.freedesktop.Notifications.GetCapabilities >"$work/call.log" 2>&1; then
    fail "a notification server answered on the session bus"
fi
grep -q ServiceUnknown "$work/call.log" || fail "the call did not fail for want of the service: $(cat "$work/call.log")"
[ -e "$work/started" ] && fail "the machine's notification server was started"
echo "PASS"
