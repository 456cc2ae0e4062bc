#!/usr/bin/env bash
# Starts the real Ombrel as a native Wayland client of a headless sway, which offers the layer shell, and
# judges where the character stands from screenshots (grim): a layer surface is in no window list.
#   layer.sh position OMBREL_PROGRAM POINTER_DRAG ARTEFACT_DIR
#     The character appears at the position stored in the profile; a drag moves it and is written to the
#     profile; a restart brings it back there; a right click opens its menu.
#   layer.sh small OMBREL_PROGRAM - ARTEFACT_DIR
#     On a 1024x768 output at scale 2 (512x384 logical pixels) with a bar at the bottom, and a position stored
#     beyond the screen's corner, the whole character and the whole balloon of a long greeting are on the
#     screen, clear of the bar. With OMBREL_NO_LAYER_SHELL=1 the same holds for the ordinary window that the
#     compositor places.

MODE=$1
PROGRAM=$2
DRAG=$3
SHOTS=$4

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$here/../e2e_support/lib.sh"
# shellcheck source=../e2e_support/sway.sh
source "$here/../e2e_support/sway.sh"

need_tools sway swaymsg grim convert jq dbus-daemon

mkdir -p "$SHOTS"
private_session layer xdg-open systemctl shutdown reboot poweroff loginctl
profile=$XDG_DATA_HOME/ombrel/OBv10.ini
# stored_position LEFT TOP: the same place for either shipped character, whichever is chosen.
stored_position() {
    printf '[AssistantPosition]\nOrbit_Left=%s\nOrbit_Right=%s\nPip_Left=%s\nPip_Right=%s\n' "$1" "$2" "$1" "$2"
}
if [ "$MODE" = position ]; then
    { quiet_profile ShowAssistant=1; stored_position 300 100; } >"$profile"
else
    GREETING="On a small screen at twice the scale, the whole of me and every word of this greeting"
    GREETING+=" must still be seen, above the bar and inside the screen's edges, wherever I was left."
    { greeting_profile "$GREETING"; stored_position 900 700; } >"$profile"
fi

[ "$MODE" = position ] || SWAY_EXTRA_CONFIG='bar {
    position bottom
}'
start_sway native
# The screen less the bar, in logical pixels: "x,y widthxheight" for grim.
free_area="0,0 1024x768"
if [ "$MODE" = small ]; then
    command -v swaybar >/dev/null || skip "swaybar is not installed"
    swaymsg output HEADLESS-1 scale 2 >/dev/null
    workspace_rect() {
        swaymsg -t get_workspaces -r | jq -er '.[0].rect | select(.height < 384) | "\(.x),\(.y) \(.width)x\(.height)"'
    }
    wait_for 30 "the bar to take its part of the screen" workspace_rect
    free_area=$(workspace_rect)
    echo "   free area $free_area"
fi
session_bus

# Screenshots of the part of the screen that the bar leaves free.
shot() { grim -g "$free_area" -t png "$1"; }
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
shot "$work/empty.png"
background=$(pixel "$work/empty.png" 3 3)
balloon="rgb(255,253,231)"
# drawn_box SHOT: "x y width height" of what is drawn over the background, in the screenshot's pixels.
drawn_box() {
    convert "$1" -fill white +opaque "$background" -fill black -opaque "$background" -format '%@' info: |
        awk -F'[x+]' '$1 > 0 && $2 > 0 && $1 < 1024 {print $3, $4, $1, $2; found=1} END {exit !found}'
}
balloon_pixels() {
    convert "$1" -fill black +opaque "$balloon" -fill white -opaque "$balloon" -format '%[fx:int(mean*w*h+0.5)]' info:
}

start() {
    LOG=$work/ombrel.log
    "$PROGRAM" >"$LOG" 2>&1 &
    ombrel=$!
    pids+=($ombrel)
}
# Drawn and settled: the same box in two screenshots taken apart, no balloon.
settled() {
    shot "$work/a.png"
    sleep 0.3
    shot "$work/b.png"
    [ "$(balloon_pixels "$work/b.png")" -eq 0 ] || return 1
    local a b
    a=$(drawn_box "$work/a.png") && b=$(drawn_box "$work/b.png") && [ "$a" = "$b" ]
}
stop() {
    kill -TERM "$ombrel"
    wait_for 30 "Ombrel to end" pid_gone "$ombrel"
    local status=0
    wait "$ombrel" || status=$?
    [ $status -eq 0 ] || fail "Ombrel ended with status $status"
    [ ! -s "$LOG" ] || fail "Ombrel printed: $(head -n 5 "$LOG")"
}
near() { [ $(($1 - $2)) -le "${3:-2}" ] && [ $(($2 - $1)) -le "${3:-2}" ]; }

if [ "$MODE" = position ]; then
    step "Ombrel starts with the character stored at 300,100"
    start
    wait_for 60 "the character drawn and still" settled
    read -r x y w h < <(drawn_box "$work/b.png")
    cp "$work/b.png" "$SHOTS/layer-stored.png"
    echo "   drawn at $x,$y, $w x $h"
    # The picture stands at the foot of the window whose corner is the stored place; the window's upper part is
    # the balloon's room, empty now.
    [ "$x" -ge 300 ] && [ $((x + w)) -le $((300 + 252)) ] && [ "$y" -ge 300 ] && [ $((y + h)) -le $((100 + 576)) ] ||
        fail "the character is not where it was stored: drawn at $x,$y, $w x $h"

    step "a drag moves it by as much as the pointer went, and the profile keeps the new place"
    fromx=$((x + w / 2)) fromy=$((y + h / 2))
    "$DRAG" 1024 768 "$fromx" "$fromy" $((fromx - 200)) $((fromy + 50)) || fail "the pointer could not drag"
    wait_for 30 "the character still after the drag" settled
    read -r nx ny nw nh < <(drawn_box "$work/b.png")
    cp "$work/b.png" "$SHOTS/layer-dragged.png"
    echo "   drawn at $nx,$ny after the drag"
    near "$nx" $((x - 200)) && near "$ny" $((y + 50)) || fail "the character did not follow the drag: $nx,$ny"
    stored() { grep -E '^(Orbit|Pip)_(Left|Right)=' "$profile" | grep -vE '=(300|100)$'; }
    wait_for 30 "the new position in the profile" stored
    left=$(grep -E '^(Orbit|Pip)_Left=' "$profile" | grep -v '=300$' | cut -d= -f2)
    top=$(grep -E '^(Orbit|Pip)_Right=' "$profile" | grep -v '=100$' | cut -d= -f2)
    echo "   stored $left,$top"
    near "$left" 100 && near "$top" 150 || fail "the profile holds $left,$top after a drag to 100,150"

    step "after a restart the character is back where it was dragged"
    stop
    start
    wait_for 60 "the character drawn and still" settled
    read -r rx ry rw rh < <(drawn_box "$work/b.png")
    cp "$work/b.png" "$SHOTS/layer-restarted.png"
    [ "$rx $ry $rw $rh" = "$nx $ny $nw $nh" ] || fail "drawn at $rx,$ry, $rw x $rh after the restart, not $nx,$ny"

    step "a right click opens the character's menu, a small window the compositor floats"
    menu_windows() {
        swaymsg -t get_tree -r | jq -r '[.. | objects | select(.app_id? == "ombrel" and .visible)]
            | map("\(.type) \(.rect.width) \(.rect.height)") | .[]'
    }
    [ -z "$(menu_windows)" ] || fail "Ombrel shows windows before the click: $(menu_windows)"
    "$DRAG" 1024 768 $((rx + rw / 2)) $((ry + rh / 2)) $((rx + rw / 2)) $((ry + rh / 2)) right ||
        fail "the pointer could not click"
    menu_small() { menu_windows | awk '$1 == "floating_con" && $2 < 400 && $3 < 400 {ok=1} END {exit !ok}'; }
    wait_for 30 "the menu as a small floating window" menu_small
    shot "$SHOTS/layer-menu.png"
    stop
else
    step "Ombrel starts on the small screen: the greeting's balloon and the character are whole"
    width=$(convert "$work/empty.png" -format '%w' info:)
    height=$(convert "$work/empty.png" -format '%h' info:)
    start
    # The balloon's fill, at twice the scale; a balloon cut by the screen's edge is not whole either.
    balloon_shown() {
        shot "$work/now.png"
        [ "$(balloon_pixels "$work/now.png")" -ge 40000 ] || return 1
        local box
        box=$(convert "$work/now.png" -fill black +opaque "$balloon" -fill white -opaque "$balloon" -format '%@' info:)
        echo "$box" | awk -F'[x+]' -v w="$width" -v h="$height" '$3 > 0 && $4 > 0 && $3 + $1 < w && $4 + $2 < h {ok=1}
            END {exit !ok}'
    }
    wait_for 60 "the whole balloon on the screen" balloon_shown
    cp "$work/now.png" "$SHOTS/layer-small-greeting.png"
    wait_for 60 "the balloon to go" settled
    read -r x y w h < <(drawn_box "$work/b.png")
    cp "$work/b.png" "$SHOTS/layer-small-character.png"
    echo "   character drawn at $x,$y, $w x $h"
    # As many rows as the picture has at twice the scale (157 at scale 1): none cut off by the bar or the
    # screen's edge.
    [ "$h" -ge 310 ] || fail "only $h rows of the character are on the screen"
    stop
fi
[ ! -e "$work/stub-calls" ] || fail "something called $(cat "$work/stub-calls")"
echo "PASS (layer $MODE)"
