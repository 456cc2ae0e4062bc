#!/usr/bin/env bash
# A character made from a folder of small frames, checked, chosen and seen: the real program under Xvfb shows
# the frame's colour where it is drawn and the desktop, not the window, where the frame is transparent, and
# a pointer there is over the desktop, not the character.
source "$(dirname "$0")/../e2e_support/lib.sh"
ombrel_program=$1
SHOTS=${2:-$PWD/screenshots}
need_tools Xvfb xdotool xwininfo import convert display
mkdir -p "$SHOTS"
private_session character-start systemctl shutdown reboot poweroff loginctl xdg-open

step "make the folder and the character"
folder="$work/Aster Ünï"
mkdir -p "$folder/RestPose" "$folder/Greet"
# Left half magenta, right half clear: what is clear must be neither seen nor clicked.
convert -size 96x80 xc:none -fill '#ff00ff' -draw 'rectangle 0,0 47,79' "PNG32:$folder/RestPose/1.png"
convert -size 96x80 xc:'#00ffff' "PNG32:$folder/Greet/1.png"
printf 'name Aster Ünï\nvoice pitch=60\n' >"$folder/character.txt"
"$ombrel_program" --check-character "$folder" >"$work/check" 2>"$work/check-err" ||
    fail "check refused the folder: $(cat "$work/check-err")"
[ "$(cat "$work/check")" = "Aster Ünï: 96x80, 2 animations, 2 frames" ] || fail "check said $(cat "$work/check")"
made=$("$ombrel_program" --make-character "$folder" 2>"$work/make-err") || fail "make failed: $(cat "$work/make-err")"
[ "$made" = "$XDG_DATA_HOME/ombrel/MSAgent/Chars/Aster Ünï.ACS" ] || fail "installed as $made"
"$ombrel_program" --check-character "$made" >"$work/check" || fail "check refused the installed file"

step "start with it chosen"
start_xvfb 1024x768
wait_for 30 "the X server" xdpyinfo
# A plain desktop to tell from the window: a window of one colour over the whole screen, below the character.
convert -size 1024x768 xc:'#204060' "$work/desktop.png"
display -geometry 1024x768+0+0 -borderwidth 0 "$work/desktop.png" &
pids+=($!)
root_colour() { import -display "$DISPLAY" -window root "$SHOTS/desktop.png" &&
    [ "$(convert "$SHOTS/desktop.png" -format '%[hex:p{500,400}]' info:)" = 204060 ]; }
wait_for 10 "the desktop's colour" root_colour
# It sorts first among the installed characters: the profile's index 0.
quiet_profile ShowAssistant=1 Assistant=0 >"$XDG_DATA_HOME/ombrel/OBv10.ini"
start_ombrel "$ombrel_program"
wait_started
character_window() { windows | awk '$2 == 96 && $3 == 80 {print $1, $4, $5; found=1; exit} END {exit !found}'; }
wait_for 30 "the character's window" character_window
read -r id x y < <(character_window)

magenta_shown() {
    import -display "$DISPLAY" -window root "$SHOTS/aster.png"
    [ "$(convert "$SHOTS/aster.png" -format '%[hex:p{'$((x + 20))','$((y + 40))'}]' info:)" = FF00FF ]
}
wait_for 30 "the rest pose's magenta on the screen" magenta_shown
behind=$(convert "$SHOTS/aster.png" -format '%[hex:p{'$((x + 75))','$((y + 40))'}]' info:)
[ "$behind" = 204060 ] || fail "the clear half shows $behind, not the desktop"

step "clicks pass through where the frame is clear"
pointer_window() {
    xdotool mousemove "$1" "$2"
    xdotool getmouselocation --shell | awk -F= '$1 == "WINDOW" {print $2}'
}
over_character() { [ "$(pointer_window $((x + 20)) $((y + 40)))" = "$id" ]; }
wait_for 10 "the pointer to be over the character's drawn half" over_character
[ "$(pointer_window $((x + 75)) $((y + 40)))" != "$id" ] || fail "the clear half of the frame takes the pointer"
step "preview it, touching no profile"
profile_before=$(md5sum <"$XDG_DATA_HOME/ombrel/OBv10.ini")
"$ombrel_program" --preview-character "$folder" >"$work/preview.log" 2>&1 &
preview=$!
pids+=($preview)
preview_window() { xdotool search --name '^Aster Ünï \(preview\)$' >/dev/null; }
wait_for 30 "the preview window" preview_window
preview_id=$(xdotool search --name '^Aster Ünï \(preview\)$' | head -n 1)
# It plays the animations in turn: the rest pose's magenta, then Greet's cyan.
preview_shows() {
    import -display "$DISPLAY" -window "$preview_id" "$SHOTS/preview.png" &&
        convert "$SHOTS/preview.png" -format '%c' histogram:info: | grep -qi "$1"
}
wait_for 30 "the preview's rest pose" preview_shows FF00FF
wait_for 30 "the preview's Greet" preview_shows 00FFFF
stop_pid "$preview"
[ "$(md5sum <"$XDG_DATA_HOME/ombrel/OBv10.ini")" = "$profile_before" ] || fail "the preview changed the profile"
grep -q "load failed" "$LOG" && fail "the character did not load"
no_boxes || fail "a message box is open"
echo "PASS"
