#!/usr/bin/env bash
# The real Ombrel started with LANG=de_DE.UTF-8 on a private home, session bus and X server: the greeting a
# new profile holds, the date and Speak Time (asked over the bus) are shown in German in the balloon, whose
# window carries the text it shows; the profile stays the one written in English.
#   run.sh OMBREL_PROGRAM

PROGRAM=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$here/../e2e_support/lib.sh"

private_session language xdg-open systemctl shutdown reboot poweroff loginctl
export OMBREL_CD_DEVICE=$work/no-disc.iso
greeting_profile "Welcome to ombrel 1.0" Data=1 >"$XDG_DATA_HOME/ombrel/OBv10.ini"
cp "$XDG_DATA_HOME/ombrel/OBv10.ini" "$work/profile-before"

step "X server and a session bus"
start_xvfb
session_bus

# What Ombrel shows: the titles of its visible windows, one a line; the balloon's title is its text.
shown_titles() {
    local id
    for id in $(xdotool search --onlyvisible --classname '^ombrel$' 2>/dev/null); do
        xdotool getwindowname "$id" 2>/dev/null || true
    done
}
balloon_shows() { shown_titles | grep -qxF -- "$1"; }
balloon_matches() { shown_titles | grep -qxE -- "$1"; }

step "Ombrel in German"
LANG=de_DE.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= start_ombrel "$PROGRAM"
wait_for 60 "the greeting in German" balloon_shows "Willkommen bei Ombrel 1.0"
wait_for 60 "the date in German" balloon_matches '^Heute ist [A-Z][a-z]+, [0-9]{1,2}\. [A-ZÄ][a-zä]+ [0-9]{4}\.$'
wait_started

step "Speak Time asked over the bus"
wait_for 30 "the service" bus_has io.github.ombrel.Ombrel
gdbus call --session --dest io.github.ombrel.Ombrel --object-path /io/github/ombrel/Ombrel \
    --method io.github.ombrel.Ombrel1.SpeakTime >/dev/null
wait_for 60 "the time in German" balloon_matches '^Es ist (jetzt [0-9].*|ein Uhr|[0-9]{1,2} Uhr)\.$'

step "the profile is the one written in English"
kill -TERM "$ombrel"
wait_for 30 "Ombrel to end" eval '! kill -0 "$ombrel"'
cmp "$work/profile-before" "$XDG_DATA_HOME/ombrel/OBv10.ini" || fail "the profile changed in German"
echo "PASS"
