# serve_notices SERVER LOG [--watch-only]: starts the stand-in notification server on the session bus, writing
# into LOG, adds it to pids and returns once it answers. Needs wait_for.
serve_notices() {
    local server=$1 log=$2
    shift 2
    "$server" "$@" "$log" &
    pids+=($!)
    wait_for 30 "the notification server" notices_served
}
notices_served() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null | grep -q "true"
}
