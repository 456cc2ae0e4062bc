# Steps of run.sh about the options window under a real window manager and about starting twice.
# Sourced by run.sh; they use its variables (PROGRAM, LOG, work, pids, ix, iy) and lib.sh.

wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state:/ {print $3}'; }
is_iconic() { [ "$(wm_state "$1")" = Iconic ]; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# The window is back: mapped, in the normal state, and the one with the focus.
restored() { options_visible && [ "$(wm_state "$1")" = Normal ] && is_active "$1"; }
box_count() { boxes | wc -l; }
# Right-clicks the icon until the menu shows: openbox may still hold the pointer for its iconify
# animation when the first click comes, and the menu cannot take the pointer then.
open_menu() {
    local attempt deadline
    for attempt in 1 2 3; do
        xdotool mousemove "$ix" "$iy" click 3
        deadline=$((SECONDS + 2))
        until menu_open; do
            [ $SECONDS -ge $deadline ] && break
            sleep 0.05
        done
        menu_open && return 0
    done
    fail "the popup menu did not open"
}
icon_count() { windows | awk -v b=$((SCREEN_HEIGHT - 60)) '$2 <= 64 && $3 <= 64 && $5 > b' | wc -l; }

# Starts with the options window shown on tab 0 and leaves it so.
desktop_window_steps() {
    local win box before
    win=$(options_window)

    step "a minimised options window comes back on a left click on the icon"
    xdotool windowminimize --sync "$win"
    wait_for 30 "the window to be iconic" is_iconic "$win"
    xdotool mousemove "$ix" "$iy" click 1
    wait_for 30 "the window restored, raised and focused" restored "$win"

    step "and on Options in the menu"
    xdotool windowminimize --sync "$win"
    wait_for 30 "the window to be iconic" is_iconic "$win"
    open_menu
    xdotool key o
    wait_for 30 "the window restored, raised and focused" restored "$win"

    step "the mouse wheel over the tab row does not change tabs"
    before=$(log_lines)
    # Six notches down would walk from tab 0 onto the About tab, which opens the About window.
    xdotool mousemove --window "$win" 100 10 click --repeat 6 --delay 30 5
    # The icon's click comes after the wheel, so once it is handled the wheel has been too.
    xdotool mousemove "$ix" "$iy" click 1
    wait_for 30 "the icon's click handled" log_has_after "$before" "options window shown on tab 0"
    about_gone || fail "the wheel walked onto the About tab"
    options_visible || fail "the options window is gone"

    step "Load Default asks in a box titled Alert Message that blocks the options window"
    # Load Default and Exit, the top and middle buttons of the right column on tab 0.
    xdotool mousemove --window "$win" 240 52 click 1
    wait_for 30 "the question" test "$(box_count)" -eq 1
    box=$(boxes)
    [ "$(xdotool getwindowname "$box")" = "Alert Message" ] ||
        fail "the box is titled \"$(xdotool getwindowname "$box")\""
    shot load-default-question "$box"
    # Out of the way, so that the clicks land on the options window itself.
    xdotool windowmove --sync "$box" 0 0
    before=$(log_lines)
    xdotool mousemove --window "$win" 240 52 click 1 mousemove --window "$win" 240 116 click 1
    # The icon still works, and its click is handled after the two above.
    xdotool mousemove "$ix" "$iy" click 1
    wait_for 30 "the icon's click handled" log_has_after "$before" "options window shown on tab 0"
    pid_alive "$ombrel" || fail "Exit on the options window ended Ombrel under the open question"
    [ "$(box_count)" -eq 1 ] || fail "Load Default was asked again under the open question"
    close_box "Alert Message"
}

# Two starts close together: one Ombrel stays, with one icon, and shows its options window.
double_start_steps() {
    local gap first second survivor
    for gap in 0 0.05; do
        step "two starts ${gap}s apart: one Ombrel, one icon"
        QT_LOGGING_RULES="ombrel.*.debug=true" "$PROGRAM" >"$work/double-a.log" 2>&1 &
        first=$!
        pids+=($first)
        # The gap is what is tested, not a wait for anything.
        [ "$gap" = 0 ] || sleep "$gap"
        QT_LOGGING_RULES="ombrel.*.debug=true" "$PROGRAM" >"$work/double-b.log" 2>&1 &
        second=$!
        pids+=($second)
        wait_for 30 "one of the two to hand over and end" sh -c "! kill -0 $first 2>/dev/null || ! kill -0 $second 2>/dev/null"
        if pid_alive "$first"; then survivor=$first; else survivor=$second; fi
        pid_alive "$survivor" || fail "both ended"
        wait_for 30 "the options window shown for the second start" options_visible
        wait_for 30 "the icon" icon_present
        [ "$(icon_count)" -eq 1 ] || fail "$(icon_count) icons"
        pid_alive "$first" && pid_alive "$second" && fail "both run"
        kill -TERM "$survivor"
        wait_for 30 "Ombrel to end" pid_gone "$survivor"
        wait_for 30 "the icon to leave the panel" icon_absent
    done
}
