#!/usr/bin/env bash
# Ombrel ends while it plays a Video CD in a player that hangs. The player is left to the viewer, but
# the reader that feeds it the stream ends with Ombrel, and the player, once it reads on, finds the end of
# its input and ends too.
#   run.sh OMBREL_PROGRAM exit STAND_IN_HOST   Exit chosen in the panel's menu (under Xvfb)
#   run.sh OMBREL_PROGRAM term                 SIGTERM
#   run.sh OMBREL_PROGRAM kill                 SIGKILL: no code of Ombrel's runs at its end
# The player is a stub named mpv that reads nothing until told to go on.

PROGRAM=$1
mode=$2
HOST=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$here/../e2e_support/lib.sh"

private_session vcd-end xdg-open systemctl shutdown reboot poweroff loginctl
session_bus

step "a Video CD image with one second of video"
mkdir "$work/disc"
(cd "$work/disc" &&
    ffmpeg -hide_banner -loglevel error -f lavfi -i testsrc=size=352x240:rate=29.97 \
        -f lavfi -i sine=frequency=440:sample_rate=44100 -t 1 -target ntsc-vcd clip.mpg &&
    vcdimager -t vcd2 -c video.cue -b video.bin clip.mpg >/dev/null) || fail "cannot make the Video CD image"
export OMBREL_CD_DEVICE=$work/disc/video.cue

# The player stands for one that hangs: it reads nothing until it is told to go on, then reads its
# input to the end, as players do, and ends.
cat >"$work/bin/mpv" <<STUB
#!/bin/sh
echo \$\$ > "$work/player.pid"
while [ ! -e "$work/go-on" ] && [ -d "$work" ]; do sleep 0.05; done
cat > /dev/null
touch "$work/player.ended"
STUB
chmod +x "$work/bin/mpv"
# Played at once when the disc is seen, with the options window left alone.
quiet_profile AutoPlayVCD=1 HideAfterPlay=0 >"$XDG_DATA_HOME/ombrel/OBv10.ini"

if [ "$mode" = exit ]; then
    step "X server and a stand-in panel"
    start_xvfb
    "$HOST" watch "$work/items" >"$work/host.log" 2>&1 &
    pids+=($!)
else
    export QT_QPA_PLATFORM=offscreen
fi

step "Ombrel plays the disc"
start_ombrel "$PROGRAM"
wait_for 60 "the player to start" test -s "$work/player.pid"
player=$(cat "$work/player.pid")
reader_of() { pgrep -P "$ombrel" -x ombrel-vcd-read; }
wait_for 10 "the stream's reader" reader_of
reader=$(reader_of)

# Running: there and not ended, a zombie included.
runs() { [ -r "/proc/$1/stat" ] && ! awk '{ sub(/.*\) /, ""); exit !($1 == "Z" || $1 == "X") }' "/proc/$1/stat"; }
runs "$reader" || fail "the reader ended before Ombrel"

step "Ombrel ends ($mode)"
case $mode in
exit)
    wait_for 30 "the item to register" test -s "$work/items"
    read -r service path <"$work/items"
    "$HOST" click "$service" "$path" "_Exit"
    ;;
term) kill -TERM "$ombrel" ;;
kill) kill -KILL "$ombrel" ;;
esac
wait_for 20 "Ombrel to end" pid_gone "$ombrel"

step "the reader ends with Ombrel; the player, left to the viewer, ends at the end of its input"
reader_gone() { ! runs "$reader"; }
wait_for 10 "the reader to end" reader_gone
runs "$player" || fail "the player did not wait for the viewer"
touch "$work/go-on"
player_ended() { [ -e "$work/player.ended" ] && ! runs "$player"; }
wait_for 30 "the player to end" player_ended
echo "PASS"
