#!/usr/bin/env bash
# The real Ombrel on a plain X11 desktop (Xvfb and openbox) whose panel starts after it and reserves the top
# of the screen. Never dragged, the character stands at the screen's corner while nothing is reserved, and
# leaves the panel's edge for the free part as soon as the panel takes it. Started again with the panel
# there, it stands below the panel from the first moment, its balloon below it. A click on a see-through
# pixel of the character reaches what lies below it.
#   x11_run.sh OMBREL_PROGRAM ARTEFACT_DIR

PROGRAM=$1
SHOTS=$2

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$here/../e2e_support/lib.sh"
need_tools Xvfb openbox tint2 xdotool xwininfo xprop import convert

mkdir -p "$SHOTS"
private_session x11-panel xdg-open systemctl shutdown reboot poweroff loginctl

# Long, so that it is still being said while the test looks on a busy machine.
GREETING="Hello from a plain X session. When a panel takes the top of the screen, I step aside for it,"
GREETING+=" and my balloon goes below me, so that none of it hides behind the panel. This sentence is long on"
GREETING+=" purpose, so that it is still being said while you look."
greeting_profile "$GREETING" >"$XDG_DATA_HOME/ombrel/OBv10.ini"

echo "== X server, window manager"
start_desktop 1280x800
import -window root "$work/desktop.png"

echo "== Ombrel starts, never dragged, before any panel"
start_ombrel "$PROGRAM"
# The character's window, titled with its name (the balloon's bears the sentence it shows, the icon's the
# program's name): id width height x y.
ours_titled() {
    windows | awk -v greeting="$GREETING" -v want="$1" '{
            title = $0
            for (i = 1; i <= 6; i++) sub(/^[^ ]+ /, "", title)
            ours = $6 == "yes" && (want == "balloon" ? title == greeting : title != "" && title != "ombrel" && title != greeting)
        }
        ours {print $1, $2, $3, $4, $5; found=1; exit} END {exit !found}'
}
character() { ours_titled character; }
# The character's window as the last look found it, kept in $work/character: what a wait saw is what is read
# afterwards (a window listing that fails now and then would otherwise come between).
character_seen() { character >"$work/character"; }
balloon() { ours_titled balloon; }
wait_for 40 "the character's window" character_seen
read -r id cw ch cx cy <"$work/character"
echo "   character at $cx,$cy, $cw x $ch"
[ "$cx" -eq 0 ] && [ "$cy" -eq 0 ] || fail "with nothing reserved, the character stands at $cx,$cy, not at the corner"
# Unmanaged, it is in no task list anyway; it asks to be left out of them all the same.
for state in SKIP_TASKBAR SKIP_PAGER; do
    xprop -id "$id" _NET_WM_STATE | grep -q "_NET_WM_STATE_$state" || fail "the character's window lacks $state"
done

echo "== a click on its see-through corner reaches the desktop, one on the picture the character"
# The window under the pointer once it is there, as a number; fails when the X server named none.
window_under() {
    xdotool mousemove "$1" "$2" &&
        xdotool getmouselocation --shell | awk -F= '$1 == "WINDOW" && $2 ~ /^[0-9]+$/ {print $2; found=1} END {exit !found}'
}
# under_is X Y ID, under_is_not X Y ID: the window there is ID, or another one; no answer holds neither.
under_is() { local under; under=$(window_under "$1" "$2") && [ $((under)) -eq $(($3)) ]; }
under_is_not() { local under; under=$(window_under "$1" "$2") && [ $((under)) -ne $(($3)) ]; }
# A pixel of the picture: the middle one of those that differ from the desktop.
picture_pixel() {
    import -window root "$work/now.png"
    convert "$work/desktop.png" "$work/now.png" -compose difference -composite -crop "${cw}x$ch+$cx+$cy" +repage \
        -colorspace gray -threshold 12% txt:- | awk -F'[,:]' '/#FFFFFF|white/ {x[n]=$1; y[n]=$2; n++}
        END {if (n < 500) exit 1; print x[int(n / 2)], y[int(n / 2)]}'
}
wait_for 30 "the character drawn" picture_pixel
read -r px py < <(picture_pixel)
wait_for 5 "a click on the picture to reach the character" under_is $((cx + px)) $((cy + py)) "$id"
wait_for 5 "a click on the see-through corner to pass" under_is_not $((cx + 2)) $((cy + 2)) "$id"
xdotool mousemove 900 700

echo "== a panel takes the top of the screen: the character leaves it"
sed -e 's/^panel_position = .*/panel_position = top center horizontal/' -e 's/^panel_size = .*/panel_size = 100% 40/' \
    /etc/xdg/tint2/tint2rc >"$work/tint2rc"
keep_starting tint2 panel_up tint2 -c "$work/tint2rc"
free_top() { xprop -root _NET_WORKAREA | awk -F'[=,]' '{print $3 + 0}'; }
wait_for 20 "the panel's edge reserved" test "$(free_top)" -ge 40
top=$(free_top)
below_panel() { character_seen && read -r _ _ _ _ y <"$work/character" && [ "$y" -ge "$top" ]; }
wait_for 20 "the character to leave the panel's edge" below_panel
read -r id cw ch cx cy <"$work/character"
echo "   character now at $cx,$cy"
[ "$cx" -eq 0 ] && [ "$cy" -eq "$top" ] || fail "the character went to $cx,$cy, not to the free part's corner 0,$top"

echo "== started again with the panel there: the character below it, the greeting's balloon below the character"
kill -TERM $ombrel
wait_for 20 "Ombrel to end" pid_gone $ombrel
start_ombrel "$PROGRAM"
wait_for 40 "the character's window" character_seen
read -r id cw ch cx cy <"$work/character"
[ "$cx" -eq 0 ] && [ "$cy" -eq "$top" ] || fail "the character stands at $cx,$cy, not at the free part's corner 0,$top"
balloon_free() {
    local bw bh bx by
    read -r _ bw bh bx by < <(balloon) || return 1
    [ "$bx" -ge 0 ] && [ "$by" -ge "$top" ] && [ $((bx + bw)) -le 1280 ] && [ $((by + bh)) -le 800 ] &&
        [ "$by" -ge $((cy + ch - 10)) ]
}
wait_for 30 "the balloon below the character, in the free part" balloon_free
shot x11-panel

pid_alive $ombrel || fail "Ombrel ended"
kill -TERM $ombrel
wait_for 20 "Ombrel to end" pid_gone $ombrel
[ ! -e "$work/stub-calls" ] || fail "something called $(cat "$work/stub-calls")"
echo "PASS"
