# serve_notices SERVER LOG [--watch-only]: starts the stand-in notification server on the session bus, writing
# into LOG, adds it to pids and returns once it answers. Needs lib.sh.
serve_notices() {
    local server=$1 log=$2
    shift 2
    "$server" "$@" "$log" &
    pids+=($!)
    wait_for 30 "the notification server" notices_served
}
notices_served() { bus_has org.freedesktop.Notifications; }
