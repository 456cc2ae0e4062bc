#!/usr/bin/env bash
# usage: hostile_character.sh <ombrel> <notification_server>
# The only character file draws a line through four thousand points at 1e30 (once drawn for minutes on end),
# and an alarm is armed to open an application 78 seconds after the start. The file is refused at the start:
# its error box is closed as a person would, should it wait for a click. The tick goes on all along: the
# warning's notice comes a minute before the alarm, the application opens at its second, and the program ends
# when told to. Runs under Xvfb with openbox; the session bus is a private one, the system bus points
# at nothing.
program=$1
server=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$here/../e2e_support/lib.sh"
# shellcheck source=serve_notices.sh
source "$here/serve_notices.sh"

private_session hostile systemctl shutdown reboot poweroff loginctl xdg-open opened
session_bus

characters="$XDG_DATA_HOME/ombrel/MSAgent/Chars"
mkdir -p "$characters"
awk 'BEGIN {
    printf "ombrel-character 1\nname Hostile\nsize 184 184\nanimation RestPose\nframe 100\n"
    printf "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 184 184\" width=\"184\" height=\"184\">\n"
    printf "<polyline fill=\"none\" stroke=\"#000\" stroke-width=\"3\" points=\""
    for (i = 0; i < 4090; i++)
        printf "%de28,%de28 ", (i * 7919) % 200 - 100, (i * 104729) % 200 - 100
    printf "\"/>\n</svg>\n"
}' >"$characters/Hostile.ACS"

# An alarm 78 seconds ahead, armed in the profile: the warning comes 18 seconds after the start, time enough
# to close the boxes that wait for a click.
alarm_at=$(($(date +%s) + 78))
alarm_text=$(date -d "@$alarm_at" +%-H:%-M:%-S)
quiet_profile ShowAssistant=1 Option=2 "TimerTime=$alarm_text" "ApplicatonPath=$work/bin/opened" 'Enable&Disable=1' \
    >"$XDG_DATA_HOME/ombrel/OBv10.ini"

serve_notices "$server" "$work/notices.log" --watch-only
start_desktop 1024x768

start_ombrel "$program"

# The error boxes, titled with the program's name, are closed as soon as they show, one after another, with
# Escape; any other box fails.
close_boxes() {
    local id
    for id in $(boxes); do
        [ "$(box_title "$id")" = "Ombrel v1.0" ] || fail "a message box titled \"$(box_title "$id")\""
        timeout 5 xdotool windowactivate --sync "$id" 2>/dev/null && xdotool key Escape 2>/dev/null
    done
    return 0
}
warned() {
    close_boxes
    grep -q '^notify 1 app=Ombrel summary=One minute before opening application ' "$work/notices.log" 2>/dev/null
}
wait_for 50 "the warning's notice" warned
opened() {
    close_boxes
    grep -q '^opened' "$work/stub-calls" 2>/dev/null
}
wait_for $((alarm_at - $(date +%s) + 20)) "the application opened at the alarm" opened
[ "$(date +%s)" -ge "$alarm_at" ] || fail "the application opened before the alarm"
pid_alive "$ombrel" || fail "the program ended"
[ "$(grep -c . "$work/stub-calls")" -eq 1 ] || fail "something else was run: $(cat "$work/stub-calls")"

kill -TERM "$ombrel"
wait_for 30 "the end of the program at SIGTERM" pid_gone "$ombrel"
echo "character refused, warning shown, application opened at $alarm_text, ended at SIGTERM"
