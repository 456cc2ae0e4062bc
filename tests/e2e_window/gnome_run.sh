#!/usr/bin/env bash
# The real Ombrel on a headless GNOME Shell 43, judged by what the shell itself sees:
#   xwayland  as an X client of XWayland, never dragged: the character and its balloon stand in the free part
#             of the screen, under the top bar; from the first frame on, a click on a see-through pixel of the
#             character or on its balloon reaches what lies below, and "Activities" stays within reach; the
#             character never takes the focus.
#   monitors  the same on two monitors, the top bar on the first; then a drag far into the corner of the
#             second leaves the character inside that monitor, and the profile keeps where it was left.
#   wayland   as a native Wayland client: the balloon is wholly on the screen where the shell puts the
#             character, and again after a drag to the top of the screen; clicks beside the outline reach
#             what lies below; the shell knows the window as Ombrel's, by its desktop entry.
#   gnome_run.sh xwayland|monitors|wayland OMBREL_PROGRAM DATA_DIR ARTEFACT_DIR

MODE=$1
PROGRAM=$2
DATA=$3
SHOTS=$4

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$here/../e2e_support/lib.sh"
# shellcheck source=../e2e_support/gnome.sh
source "$here/../e2e_support/gnome.sh"

shell_mode=xwayland
[ "$MODE" = wayland ] && shell_mode=wayland
missing=$(gnome_tools_missing "$shell_mode")
[ -z "$missing" ] || skip "$missing is not installed"
need_tools dbus-daemon convert
[ "$MODE" = wayland ] || own_x11_socket_folder "$0" "$@"

mkdir -p "$SHOTS"
private_session "gnome-$MODE" xdg-open systemctl shutdown reboot poweroff loginctl
profile=$XDG_DATA_HOME/ombrel/OBv10.ini

# The desktop entry, its icon and the program where the shell looks for them, as the package installs them
# (an entry whose program is not on PATH is left out).
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_DATA_HOME/icons/hicolor/scalable/apps"
cp "$DATA/ombrel.desktop" "$XDG_DATA_HOME/applications/"
cp "$DATA/pictures/ombrel.svg" "$XDG_DATA_HOME/icons/hicolor/scalable/apps/"
ln -s "$(realpath "$PROGRAM")" "$work/bin/ombrel"

# Long, so that it is still being said while the test looks.
GREETING="Hello from a GNOME session. Wherever the shell puts me, my balloon stays on the screen with me,"
GREETING+=" so that every word can be read, even after a drag up to the top bar. This sentence is long on"
GREETING+=" purpose, so that it is still being said."
greeting_profile "$GREETING" >"$profile"

echo "== GNOME Shell ($MODE)"
# Buses that start no service on demand: nothing runs that the test did not start itself.
private_bus system
private_bus session
monitors=(1280x800)
[ "$MODE" = monitors ] && monitors+=(1024x768)
gnome_start "$shell_mode" "${monitors[@]}"
read -r area_x area_y area_w area_h < <(gnome_work_area)
[ "$area_y" -gt 0 ] || fail "the shell reserves no room for its top bar: $area_x $area_y $area_w $area_h"
gnome_screenshot "$work/desktop.png" || fail "no screenshot from the shell"

echo "== Ombrel starts"
start_ombrel "$PROGRAM"

# The character's window, titled with the character's name, "x y width height"; the balloon's bears the
# sentence it shows, any other of the program's its name.
ours_titled() {
    gnome_windows ombrel | awk -v greeting="$GREETING" -v want="$1" '{
            title = $0
            for (i = 1; i <= 4; i++) sub(/^[^ ]+ /, "", title)
            ours = want == "balloon" ? title == greeting : NF >= 5 && $3 > 0 && title != "ombrel" && title != greeting
        }
        ours {print $1, $2, $3, $4; found=1; exit} END {exit !found}'
}
character_rect() { ours_titled character; }
balloon_rect() { ours_titled balloon; }
wait_for 40 "the character's window" character_rect
read -r cx cy cw ch < <(character_rect)
echo "   character at $cx,$cy, $cw x $ch"

# inside X Y W H: the rectangle lies in the free part of the screen.
inside() { [ "$1" -ge "$area_x" ] && [ "$2" -ge "$area_y" ] && [ $(($1 + $3)) -le $((area_x + area_w)) ] &&
    [ $(($2 + $4)) -le $((area_y + area_h)) ]; }
# target_is X Y CLASS, target_is_not X Y CLASS: what a click there reaches is CLASS, or something else
# the shell named; no answer holds neither. A new picture takes a moment to get its outline through
# XWayland, so each is waited for.
target_is() { local target; target=$(gnome_target_at "$1" "$2") && [ "$target" = "$3" ]; }
target_is_not() { local target; target=$(gnome_target_at "$1" "$2") && [ -n "$target" ] && [ "$target" != "$3" ]; }
# The probe tells the shell's own parts from a window: the middle of the top bar is the shell's.
wait_for 15 "a click on the top bar to reach the shell" target_is $((area_x + area_w / 2)) $((area_y / 2)) shell

# The balloon's colour seen on the screen: "count WxH+X+Y", how many pixels have it and where they lie.
balloon="rgb(255,253,231)"
balloon_seen() {
    gnome_screenshot "$work/now.png" || return 1
    convert "$work/now.png" -fill black +opaque "$balloon" -fill white -opaque "$balloon" "$work/mask.png"
    convert "$work/mask.png" -format '%[fx:int(mean*w*h+0.5)] %@\n' info:
}
# The balloon is seen whole, inside the character's window and the free part of the screen.
balloon_whole() {
    local count box
    read -r count box < <(balloon_seen) || return 1
    [ "$count" -ge 3000 ] || return 1
    local w=${box%%x*} rest=${box#*x}
    local h=${rest%%+*} x=${rest#*+}
    local y=${x#*+}
    x=${x%%+*}
    inside "$x" "$y" "$w" "$h" && [ "$y" -ge "$cy" ] && [ $((y + h)) -le $((cy + ch)) ]
}

# The balloon first, while the greeting is said.
if [ "$MODE" != wayland ]; then
    echo "== the greeting's balloon: in the free part of the screen, clicks go through it"
    wait_for 40 "the balloon" balloon_rect
    read -r bx by bw bh < <(balloon_rect)
    echo "   balloon at $bx,$by, $bw x $bh"
    inside "$bx" "$by" "$bw" "$bh" || fail "the balloon at $bx,$by ($bw x $bh) is outside the free area"
    wait_for 15 "a click on the balloon to pass" target_is_not $((bx + bw / 2)) $((by + bh / 2)) ombrel
    gnome_screenshot "$SHOTS/gnome-$MODE.png"
else
    echo "== the greeting's balloon is wholly on the screen, in the character's window"
    inside "$cx" "$cy" "$cw" "$ch" || fail "the shell put the window at $cx,$cy ($cw x $ch), outside the free area"
    wait_for 40 "the whole balloon on the screen" balloon_whole
    cp "$work/now.png" "$SHOTS/gnome-wayland-greeting.png"
fi

# A pixel of the character's picture, in the window: the middle one of those that differ from the desktop
# in the foot of the window, as tall as the shipped characters, where the picture is (above it, on Wayland,
# the window keeps room for the balloon).
picture_height=180
picture_pixel() {
    gnome_screenshot "$work/now.png" || return 1
    convert "$work/desktop.png" "$work/now.png" -compose difference -composite \
        -crop "${cw}x$picture_height+$cx+$((cy + ch - picture_height))" +repage -colorspace gray -threshold 12% txt:- |
        awk -F'[,:]' -v top=$((ch - picture_height)) '/#FFFFFF|white/ {x[n]=$1; y[n]=$2; n++}
            END {if (n < 500) exit 1; print x[int(n / 2)], top + y[int(n / 2)]}'
}
wait_for 30 "the character drawn" picture_pixel
read -r px py < <(picture_pixel)
px=$((cx + px)) py=$((cy + py))

echo "== clicks beside the outline reach what lies below, on the outline the character"
# Through XWayland a picture may take the whole window for a moment before its outline comes: the
# character is looked at resting, once the greeting is said.
balloon_gone() { gnome_ready && ! balloon_rect; }
[ "$MODE" = wayland ] || wait_for 60 "the greeting to end" balloon_gone
wait_for 15 "a click on the character's own pixel $px,$py to reach it" target_is "$px" "$py" ombrel
# The window's top-left corner is see-through on every frame.
wait_for 15 "a click on the see-through corner to pass" target_is_not $((cx + 2)) $((cy + 2)) ombrel

if [ "$MODE" != wayland ]; then
    echo "== never dragged, it stands in the free part of the screen, out of the top bar"
    inside "$cx" "$cy" "$cw" "$ch" || fail "the character at $cx,$cy ($cw x $ch) is outside $area_x,$area_y ${area_w}x$area_h"
    activities_reachable() {
        [ "$(gnome_eval 'const {Clutter} = imports.gi; const b = Main.panel.statusArea.activities;
            const [x, y] = b.get_transformed_position();
            const a = global.stage.get_actor_at_pos(Clutter.PickMode.REACTIVE, x + b.width / 2, y + b.height / 2);
            String(a === b || b.contains(a))')" = true ]
    }
    activities_reachable || fail "\"Activities\" is out of reach"
    [ "$(gnome_eval 'String(global.display.focus_window?.get_wm_class() ?? "none")')" != ombrel ] ||
        fail "the character took the focus"
fi

if [ "$MODE" = monitors ]; then
    echo "== dragged far into the corner of the second monitor, it stays inside that monitor"
    read -r area_x area_y area_w area_h < <(gnome_work_area 1)
    gnome_drag "$px" "$py" $((area_x + area_w - 2)) $((area_y + area_h - 2))
    on_second() { read -r nx _ _ _ < <(character_rect) && [ "$nx" -ge "$area_x" ]; }
    wait_for 20 "the character on the second monitor" on_second
    read -r cx cy cw ch < <(character_rect)
    echo "   character now at $cx,$cy"
    inside "$cx" "$cy" "$cw" "$ch" ||
        fail "the character at $cx,$cy ($cw x $ch) is outside the second monitor's $area_x,$area_y ${area_w}x$area_h"
    # Its corner is where the drag left it, and that is what the profile keeps.
    [ $((cx + cw)) -eq $((area_x + area_w)) ] && [ $((cy + ch)) -eq $((area_y + area_h)) ] ||
        fail "the character at $cx,$cy did not follow the drag into the corner"
    kept() { grep -qx ".*_Left=$cx" "$profile" && grep -qx ".*_Right=$cy" "$profile"; }
    wait_for 10 "the profile to keep $cx,$cy" kept
    gnome_screenshot "$SHOTS/gnome-monitors-dragged.png"
elif [ "$MODE" = wayland ]; then
    echo "== the shell knows the window as Ombrel's"
    app=$(gnome_eval 'const w = global.get_window_actors().map(a => a.meta_window)
        .find(w => w.get_wm_class() === "ombrel"); const app = imports.gi.Shell.WindowTracker.get_default().get_window_app(w);
        app.get_id() + " " + app.get_name()')
    [ "$app" = "ombrel.desktop Ombrel" ] || fail "the shell takes the window for $app"

    echo "== dragged to the top of the screen, the balloon stays on it"
    gnome_drag "$px" "$py" 400 0
    moved() {
        local nx ny
        read -r nx ny _ _ < <(character_rect) || return 1
        [ "$ny" -lt "$cy" ] || [ "$nx" != "$cx" ]
    }
    wait_for 20 "the shell to move the character" moved
    read -r cx cy cw ch < <(character_rect)
    echo "   character now at $cx,$cy"
    inside "$cx" "$cy" "$cw" "$ch" || fail "the drag took the window to $cx,$cy ($cw x $ch), out of the free area"
    # A sentence said there: the time, from the character's own menu.
    read -r px py < <(picture_pixel)
    px=$((cx + px)) py=$((cy + py))
    gnome_click 3 "$px" "$py"
    # The menu, "x y width height"; its last item is "SpeakTime", of the seven it has.
    menu_rect() {
        gnome_eval 'const {Meta} = imports.gi; const menus = [Meta.WindowType.DROPDOWN_MENU, Meta.WindowType.POPUP_MENU];
            const w = global.get_window_actors().map(a => a.meta_window).find(w => menus.includes(w.get_window_type()));
            if (!w) throw new Error("no menu"); const r = w.get_frame_rect(); [r.x, r.y, r.width, r.height].join(" ")'
    }
    wait_for 20 "the character's menu" menu_rect
    read -r mx my mw mh < <(menu_rect)
    gnome_click 1 $((mx + mw / 2)) $((my + mh - mh / 14))
    wait_for 40 "the whole balloon on the screen after the drag" balloon_whole
    cp "$work/now.png" "$SHOTS/gnome-wayland-dragged.png"
fi

pid_alive $ombrel || fail "Ombrel ended"
echo "== SIGTERM ends it cleanly"
kill -TERM $ombrel
wait_for 20 "Ombrel to end" pid_gone $ombrel
status=0
wait $ombrel || status=$?
[ $status -eq 0 ] || fail "Ombrel ended with status $status"
[ ! -e "$work/stub-calls" ] || fail "something called $(cat "$work/stub-calls")"
echo "PASS ($MODE)"
