#!/usr/bin/env bash
# Starts the real Ombrel on a headless sway and looks at the screen with grim: as a native Wayland client
# (no X display at all) or with XWayland beside Wayland, where the program keeps using X. The character
# must be drawn and see-through; the greeting's balloon must appear beside it and go without a trace; a
# stand-in panel must get the notification icon through StatusNotifierItem; a tick must fire the alarm;
# SIGTERM must end the program cleanly, which printed nothing. Natively, a virtual pointer also drags the
# character, which must follow it, and the balloon of the next sentence must show beside it there.
# Screenshots go to the artefact folder.
#   run.sh native|xwayland OMBREL_PROGRAM SNI_WATCHER ARTEFACT_DIR [POINTER_DRAG]

MODE=$1
PROGRAM=$2
WATCHER=$3
SHOTS=$4
DRAG=${5:-}

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$here/../e2e_support/lib.sh"
# shellcheck source=../e2e_support/sway.sh
source "$here/../e2e_support/sway.sh"

need_tools sway swaymsg grim convert compare jq dbus-daemon dbus-send

mkdir -p "$SHOTS"
# A private session for the program: temporary home and XDG folders, its own runtime folder and D-Bus
# session, stubs in place of anything that would act on the machine.
private_session wayland xdg-open systemctl shutdown reboot poweroff loginctl

# The alarm opens this program once its time comes: proof that the tick went on after the greeting.
printf '#!/bin/sh\ndate +%%T >>"%s/alarm-rang"\n' "$work" >"$work/bin/alarm-action"
chmod +x "$work/bin/alarm-action"
# Natively it rings after the drag, so that its sentence shows where the balloon goes then. Set when the
# program starts, in seconds from then.
alarm_in=30
[ "$MODE" = native ] && [ -n "$DRAG" ] && alarm_in=75
# Long enough for the balloon to stay a while on a busy machine.
GREETING="Hello from a Wayland session. The compositor puts me where it likes,"
GREETING+=" and my balloon comes along wherever I go."
profile=$XDG_DATA_HOME/ombrel/OBv10.ini
greeting_profile "$GREETING" Option=2 TimerTime= 'Enable&Disable=1' "ApplicatonPath=$work/bin/alarm-action" >"$profile"

start_sway "$MODE"

if [ "$MODE" = xwayland ]; then
    # XWayland starts with the first X client; sway hands its display to what it starts. When the
    # compositor runs as another user, its X server lets this one in too.
    allow=true
    [ ${#compositor_user[@]} -gt 0 ] && allow="xhost +si:localuser:$(id -un)"
    swaymsg exec "$allow >/dev/null && echo \$DISPLAY >$comp/display" >/dev/null
    wait_for 30 "sway to tell its X display" test -s "$comp/display"
    export DISPLAY
    DISPLAY=$(cat "$comp/display")
fi

session_bus
"$WATCHER" "$work/items" >"$work/watcher.log" 2>&1 &
pids+=($!)
wait_for 30 "the notification-item watcher" bus_has org.kde.StatusNotifierWatcher

echo "== Ombrel starts"
alarm_at=$(date -d "+$alarm_in seconds" +%H:%M:%S)
sed -i "s/^TimerTime=.*/TimerTime=$alarm_at/" "$profile"
LOG=$work/ombrel.log
"$PROGRAM" >"$LOG" 2>&1 &
ombrel=$!
pids+=($ombrel)

# The character's window as "x y width height", found by its title, which the balloon has not.
character_rect_wayland() {
    swaymsg -t get_tree -r | jq -er '[.. | objects | select(.app_id? == "ombrel" and (.name // "") != "")]
        | if length == 1 then .[0] | select(.shell == "xdg_shell" and .visible)
          | "\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)" else empty end'
}
character_rect_x11() {
    local id
    for id in $(xdotool search --onlyvisible --classname '^ombrel$' 2>/dev/null); do
        [ -n "$(xdotool getwindowname "$id" 2>/dev/null)" ] || continue
        xwininfo -id "$id" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
            /^  Width:/ {w=$2} /^  Height:/ {h=$2} END {if (w) print x, y, w, h; else exit 1}'
        return
    done
    return 1
}
character_rect() {
    if [ "$MODE" = native ]; then character_rect_wayland; else character_rect_x11; fi
}
wait_for 40 "the character's window" character_rect
pid_alive $ombrel || fail "Ombrel ended at start"
read -r cx cy cw ch < <(character_rect)
echo "   character at $cx,$cy, $cw x $ch"
if [ "$MODE" = native ]; then
    floating=$(swaymsg -t get_tree -r | jq '[.. | objects | select(.app_id? == "ombrel" and .type == "floating_con")] | length')
    [ "$floating" -ge 1 ] || fail "the compositor tiled the character"
else
    # With an X display the program stays an X client: nothing of it is a Wayland window.
    [ "$(swaymsg -t get_tree -r | jq '[.. | objects | select(.app_id? == "ombrel")] | length')" = 0 ] ||
        fail "the program opened Wayland windows although X was there"
fi

# Screenshots of the whole output.
shot() { grim -t png "$1"; }
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
# differing SHOT X Y W H COLOUR: how many pixels of the area are not COLOUR.
differing() {
    convert -size "$4x$5" "xc:$6" "$work/solid.png"
    convert "$1" -crop "$4x$5+$2+$3" +repage "$work/area.png"
    compare -metric AE "$work/area.png" "$work/solid.png" null: 2>&1 | cut -d' ' -f1 || true
}

echo "== the character is on the screen, see-through around its outline"
# The picture fills the foot of the window, as tall as the shipped characters; natively the window keeps
# room above it for the balloon.
picture_height=180
character_drawn() {
    shot "$work/now.png"
    local background drawn
    background=$(pixel "$work/now.png" 3 3)
    drawn=$(differing "$work/now.png" "$cx" $((cy + ch - picture_height)) "$cw" "$picture_height" "$background")
    [ "$drawn" -ge $((cw * picture_height / 5)) ] || return 1
    # The window's corner shows what lies behind it.
    [ "$(pixel "$work/now.png" $((cx + 1)) $((cy + 1)))" = "$background" ]
}
wait_for 30 "the character drawn on a see-through window" character_drawn
cp "$work/now.png" "$SHOTS/wayland-$MODE-character.png"

echo "== the greeting: the balloon appears beside the character"
# Above it, or below it when the character is at the top of the screen.
balloon="rgb(255,253,231)"
# Around the character, where its balloon goes: "x,y widthxheight" for grim.
balloon_region() {
    local top=$((cy > 200 ? cy - 200 : 0)) left=$((cx > 150 ? cx - 150 : 0))
    local right=$((cx + cw + 150 < 1024 ? cx + cw + 150 : 1024)) bottom=$((cy + ch + 200 < 768 ? cy + ch + 200 : 768))
    echo "$left,$top $((right - left))x$((bottom - top))"
}
# How many pixels of a picture have the balloon's colour.
balloon_colour_in() {
    convert "$1" -fill black +opaque "$balloon" -fill white -opaque "$balloon" -format '%[fx:int(mean*w*h+0.5)]' info:
}
balloon_pixels() {
    grim -g "$(balloon_region)" -t ppm "$work/balloon.ppm"
    balloon_colour_in "$work/balloon.ppm"
}
balloon_beside() { [ "$(balloon_pixels)" -ge 1000 ]; }
balloon_gone() { [ "$(balloon_pixels)" -eq 0 ]; }
wait_for 40 "the greeting's balloon beside the character" balloon_beside
shot "$SHOTS/wayland-$MODE-greeting.png"
echo "== the notification icon is a StatusNotifierItem with the tip Ombrel v1.0"
wait_for 30 "the icon's registration" test -s "$work/items"
item=$(head -n 1 "$work/items")
item_property() {
    dbus-send --session --print-reply --dest="$item" /StatusNotifierItem org.freedesktop.DBus.Properties.Get \
        string:org.kde.StatusNotifierItem "string:$1"
}
item_property ToolTip | grep -qF '"Ombrel v1.0"' || fail "the icon's tip: $(item_property ToolTip)"
item_property Status | grep -qF '"Active"' || fail "the icon is not shown: $(item_property Status)"

echo "== the sentence said, the balloon goes and leaves nothing on the screen"
wait_for 30 "the balloon to go" balloon_gone
pid_alive $ombrel || fail "Ombrel ended"

if [ "$MODE" = native ] && [ -n "$DRAG" ]; then
    echo "== a drag on the character: the compositor moves it"
    "$DRAG" 1024 768 $((cx + cw / 2)) $((cy + ch - picture_height / 2)) 200 700 ||
        fail "the pointer could not drag"
    read -r nx ny _ _ < <(character_rect)
    echo "   character now at $nx,$ny"
    [ $((cx - nx)) -ge 150 ] && [ $((ny - cy)) -ge 100 ] || fail "the character did not follow the drag"
    pid_alive $ombrel || fail "Ombrel ended"
    cx=$nx cy=$ny
    shot "$SHOTS/wayland-native-dragged.png"
fi
# sway 1.7 stops drawing a popup once its window has moved: the balloon must still show after the drag.
if [ "$MODE" = native ] && [ -n "$DRAG" ]; then
    echo "== the alarm's sentence: the balloon is beside the character where it is now"
    # The sentence is short (about a second without a sound card): the place around the character is
    # taken as fast as grim goes, from before the alarm until a while after it, and looked at afterwards.
    region=$(balloon_region)
    [ ! -s "$work/alarm-rang" ] || fail "the alarm rang before the drag was done: too slow a start"
    deadline=$((SECONDS + 90)) rang_at= n=0
    while [ $SECONDS -lt $deadline ]; do
        n=$((n + 1))
        grim -g "$region" -t ppm "$work/around-$n.ppm"
        # Only the last pictures before the alarm are of use.
        [ -n "$rang_at" ] || rm -f "$work/around-$((n - 50)).ppm"
        if [ -z "$rang_at" ] && [ -s "$work/alarm-rang" ]; then rang_at=$SECONDS; fi
        if [ -n "$rang_at" ] && [ $SECONDS -ge $((rang_at + 6)) ]; then break; fi
    done
    [ -n "$rang_at" ] || fail "the alarm did not ring within 90s of the drag"
    seen=
    for picture in $(ls -v "$work"/around-*.ppm); do
        [ "$(balloon_colour_in "$picture")" -ge 1000 ] && { seen=$picture; break; }
    done
    [ -n "$seen" ] || fail "no balloon beside the moved character in $n pictures"
    convert "$seen" "$SHOTS/wayland-native-dragged-speaking.png"
    rm -f "$work"/around-*.ppm
fi

echo "== the ticks go on: the alarm set for $alarm_at opens its program"
wait_for 60 "the alarm" test -s "$work/alarm-rang"
wait_for 30 "the alarm saved as off" grep -qx 'Enable&Disable=0' "$profile"
pid_alive $ombrel || fail "Ombrel ended"

echo "== a click on the icon opens the options window"
ombrel_windows() {
    if [ "$MODE" = native ]; then
        swaymsg -t get_tree -r | jq '[.. | objects | select(.app_id? == "ombrel" and .visible)] | length'
    else
        xdotool search --onlyvisible --classname '^ombrel$' 2>/dev/null | wc -l
    fi
}
before=$(ombrel_windows)
dbus-send --session --print-reply --dest="$item" /StatusNotifierItem org.kde.StatusNotifierItem.Activate \
    int32:0 int32:0 >/dev/null ||
    fail "the icon did not take the click"
more_windows() { [ "$(ombrel_windows)" -gt "$before" ]; }
wait_for 30 "the options window" more_windows
shot "$SHOTS/wayland-$MODE-options.png"

echo "== SIGTERM ends it cleanly"
kill -TERM $ombrel
wait_for 30 "Ombrel to end" bash -c "! kill -0 $ombrel 2>/dev/null"
status=0
wait $ombrel || status=$?
[ $status -eq 0 ] || fail "Ombrel ended with status $status"
grep -qxF "TextToSpeak=$GREETING" "$profile" || fail "the profile was not kept"

echo "== the terminal stayed quiet"
[ ! -s "$LOG" ] || fail "Ombrel printed on a plain start"
[ ! -e "$work/stub-calls" ] || fail "something called $(cat "$work/stub-calls")"
echo "PASS ($MODE)"
