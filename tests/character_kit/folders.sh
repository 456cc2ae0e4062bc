#!/usr/bin/env bash
# Broken character folders and files, each with the one line `ombrel --check-character` prints for it, and
# `--make-character` refusing the same; then good ones, whose names hold spaces and letters beyond ASCII.
source "$(dirname "$0")/../e2e_support/lib.sh"
ombrel_program=$1
need_tools convert
private_session character-folders

# png FILE WIDTHxHEIGHT COLOUR: a picture of one colour.
png() {
    mkdir -p "$(dirname "$1")"
    convert -size "$2" "xc:$3" "PNG32:$1"
}

# A fresh folder named Kit with a good rest pose; each case breaks it its own way.
fresh() {
    rm -rf "$work/case" && mkdir -p "$work/case/Kit"
    cd "$work/case/Kit"
    png RestPose/1.png 48x40 red
}

# expect_fault WHAT LINE: check refuses the folder (or the file, if a second argument names one) with exactly LINE.
expect_fault() {
    local what=$1 line=$2 target=${3:-$work/case/Kit} status=0
    "$ombrel_program" --check-character "$target" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" = 1 ] || fail "$what: check ended with $status, not 1 ($(cat "$work/out" "$work/err"))"
    [ ! -s "$work/out" ] || fail "$what: check printed $(cat "$work/out")"
    [ "$(cat "$work/err")" = "$line" ] || fail "$what: check said '$(cat "$work/err")', not '$line'"
    if [ -d "$target" ]; then
        status=0
        "$ombrel_program" --make-character "$target" --output "$work/made.ACS" >"$work/out" 2>"$work/err" || status=$?
        [ "$status" = 1 ] && [ "$(cat "$work/err")" = "$line" ] && [ ! -e "$work/made.ACS" ] ||
            fail "$what: make did not refuse it the same way ($status: $(cat "$work/err"))"
    fi
    echo "ok: $what: $line"
}

step "broken folders"
fresh && png Greet/1.png 48x40 blue && png Greet/3.png 50x40 blue
expect_fault "mixed sizes" "Greet/3.png: 50x40, the other frames are 48x40"

fresh && mkdir Greet && echo "hello" >Greet/2.png
expect_fault "a .png that is not one" "Greet/2.png: not a PNG picture"

fresh && rm -r RestPose && png Greet/1.png 48x40 blue
expect_fault "no RestPose" "RestPose: missing: every character needs a RestPose folder"

fresh && mkdir Wave
expect_fault "an empty animation" "Wave: an animation without frames"

fresh && printf 'name Kit\n\ncolour red\n' >character.txt
expect_fault "an unknown statement" 'character.txt:3: unknown statement "colour"'

fresh && printf 'voice pitch=500\n' >character.txt
expect_fault "a statement the reader refuses" "character.txt:1: pitch must be a number from 0 to 100"

fresh && printf 'frame RestPose/1.png next=7\n' >character.txt
expect_fault "a jump past the frames" "character.txt:1: next frame out of range"

fresh && png "$work/outside.png" 48x40 green && ln -s "$work/outside.png" RestPose/2.png
expect_fault "a link to outside the folder" "RestPose/2.png: a link to outside the folder"

fresh && ln -s "$work" Elsewhere
expect_fault "a folder linked from outside" "Elsewhere: a link to outside the folder"

fresh && png "Big Wave/1.png" 48x40 blue
expect_fault "an animation name with a space" \
    "Big Wave: an animation's name starts with a letter and holds letters, digits and _ (at most 64)"

fresh && png RestPose/2-5ms.png 48x40 red
expect_fault "too short a frame" "RestPose/2-5ms.png: shown for 5 ms, a frame lasts 10 to 60000 ms"

fresh && mkdir Many && for i in $(seq 1 513); do cp RestPose/1.png "Many/$i.png"; done
expect_fault "too many frames in an animation" "Many: more than 512 frames"

fresh && rm RestPose/1.png && png RestPose/1.png 1100x40 red
expect_fault "too large a frame" "RestPose/1.png: bitmap of 1100 x 40 pixels, at most 1024 x 1024"

fresh && head -c 5000000 /dev/zero >RestPose/2.png
expect_fault "too large a file" "RestPose/2.png: 5000000 bytes, at most 4194304"

fresh && rm RestPose/1.png && png RestPose/1.png 1024x1024 red && mkdir Big &&
    for i in $(seq 1 24); do cp RestPose/1.png "Big/$i.png"; done
expect_fault "too many pixels in all" "Big/24.png: too many bitmap pixels in the file, at most 25165824"

step "broken files"
printf 'hello\n' >"$work/Plain.ACS"
expect_fault "not a character file" "Plain.ACS: character file, line 1: not a character file of version 1" \
    "$work/Plain.ACS"

step "good folders"
rm -rf "$work/case" && mkdir -p "$work/case/Zoë the Great"
cd "$work/case/Zoë the Great"
png "RestPose/été 1.png" 48x40 red
png "Wave/2.png" 48x40 blue
png "Wave/10-300ms.png" 48x40 green
png "Wave/1.png" 48x40 yellow
"$ombrel_program" --check-character "$work/case/Zoë the Great" >"$work/out" 2>"$work/err" ||
    fail "check refused a good folder: $(cat "$work/err")"
[ "$(cat "$work/out")" = "Zoë the Great: 48x40, 2 animations, 4 frames" ] || fail "check said $(cat "$work/out")"
made=$("$ombrel_program" --make-character "$work/case/Zoë the Great" 2>"$work/err") ||
    fail "make refused a good folder: $(cat "$work/err")"
[ "$made" = "$XDG_DATA_HOME/ombrel/MSAgent/Chars/Zoë the Great.ACS" ] || fail "made $made"
# The natural order of the names, 2 before 10, and the duration in the last one's name.
[ "$(grep '^frame' "$made" | tr '\n' ' ')" = "frame 100 frame 100 frame 100 frame 300 " ] ||
    fail "frames in the wrong order: $(grep '^frame' "$made" | tr '\n' ' ')"
# The shipped characters come along, as the first start would have brought them.
[ -e "$XDG_DATA_HOME/ombrel/MSAgent/Chars/Pip.ACS" ] || fail "the shipped characters were not installed"
"$ombrel_program" --check-character "$made" >"$work/out" 2>"$work/err" || fail "check refused $made"
[ "$(cat "$work/out")" = "Zoë the Great: 48x40, 2 animations, 4 frames" ] || fail "check said $(cat "$work/out")"
echo "PASS"
