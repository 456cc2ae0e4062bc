#!/usr/bin/env bash
# Other programs make the character speak: the real Ombrel on a private session bus of its own, driven
# with gdbus, busctl and "ombrel --say". Each sentence must be heard on a silent sound server and shown in
# the balloon, whose window carries the text it shows. Covered: a start by the bus for a call to the name
# (a services folder holding a service file for this build), the interface and its properties, every
# refused input answered with its error and nothing said, a second caller whose sentence comes while the
# first is said (in order, nothing cut), two callers at once, one Ombrel per session by the lock and the
# name, a refusal while a message box waits, and "ombrel --say" starting Ombrel itself when the bus
# cannot, and having the bus start it when it can.
#   run.sh OMBREL_PROGRAM ARTEFACT_DIR

PROGRAM=$1
SHOTS=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e_support/lib.sh
source "$here/../e2e_support/lib.sh"

mkdir -p "$SHOTS"
private_session service xdg-open systemctl shutdown reboot poweroff loginctl
export OMBREL_CD_DEVICE=$work/no-disc.iso
# The character hidden, so that each sentence shows it for itself; no greeting.
quiet_profile >"$XDG_DATA_HOME/ombrel/OBv10.ini"

SERVICE=io.github.ombrel.Ombrel
OBJECT=/io/github/ombrel/Ombrel
INTERFACE=io.github.ombrel.Ombrel1

step "X server and a silent sound server"
start_xvfb
silent_sound_server

step "a session bus whose services folder can start this build"
mkdir -p "$work/services"
export LOG=$work/ombrel.log
# The bus starts programs with its own environment, this one; the wrapper keeps Ombrel's output.
printf '#!/bin/sh\nexec "%s" >>"%s" 2>&1\n' "$PROGRAM" "$LOG" >"$work/bin/ombrel-logged"
chmod +x "$work/bin/ombrel-logged"
export QT_LOGGING_RULES="ombrel.*.debug=true"
private_bus session "<servicedir>$work/services</servicedir>" '<limit name="service_start_timeout">120000</limit>'
wait_for 20 "the session bus" gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetId
service_file() {
    printf '[D-BUS Service]\nName=%s\nExec=%s\n' "$SERVICE" "$work/bin/ombrel-logged" \
        >"$work/services/$SERVICE.service"
}
activatable() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.ListActivatableNames | grep -qF "'$SERVICE'"
}
# The bus reloads in its own time: wait until it knows (or has forgotten) the service file.
reload_bus() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.ReloadConfig >/dev/null
    if [ -f "$work/services/$SERVICE.service" ]; then
        wait_for 20 "the bus to know the service file" activatable
    else
        wait_for 20 "the bus to forget the service file" eval '! activatable'
    fi
}

# ombrel_call METHOD [ARGS...]: calls the interface with gdbus; its reply or error in $out, status in $status.
ombrel_call() {
    local method=$1
    shift
    status=0
    out=$(gdbus call --session --timeout 90 --dest $SERVICE --object-path $OBJECT --method "$INTERFACE.$method" \
        "$@" 2>&1) || status=$?
}
# say_cli TEXT: "ombrel --say"; stderr in $err, status in $status.
say_cli() {
    status=0
    err=$(timeout 90 "$PROGRAM" --say "$1" 2>&1 >/dev/null) || status=$?
}
name_owner_pid() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID $SERVICE | tr -dc '0-9 ' | awk '{print $NF}'
}
name_owned() { [ -n "$(name_owner_pid 2>/dev/null)" ]; }
# started_by_bus PID: the bus marks the programs it starts in their environment as it was given to them.
started_by_bus() { tr '\0' '\n' <"/proc/$1/environ" | grep -x 'DBUS_STARTER_BUS_TYPE=session' >/dev/null; }

# Sound: a recording of the silent sink's monitor, one at a time.
record() {
    rec=$work/heard-$1.raw
    parec -d silent.monitor --raw --format=s16le --rate=22050 --channels=1 --latency-msec=20 >"$rec" \
        2>"$work/parec.log" &
    recorder=$!
    pids+=($recorder)
    wait_for 10 "the recording to run" test -s "$rec"
}
stop_recording() {
    kill "$recorder" 2>/dev/null || true
    wait "$recorder" 2>/dev/null || true
}
# How many samples of the recording are not near silence.
loud_samples() { od -An -v -td2 -w2 "$rec" | awk '$1 > 300 || $1 < -300 { n++ } END { print n + 0 }'; }
heard() { [ "$(loud_samples)" -gt 2000 ]; }

# What Ombrel shows: the titles of its visible windows, one a line; the balloon's title is its text.
shown_titles() {
    local id
    for id in $(xdotool search --onlyvisible --classname '^ombrel$' 2>/dev/null); do
        xdotool getwindowname "$id" 2>/dev/null || true
    done
}
balloon_shows() { shown_titles | grep -qxF -- "$1"; }
# Nothing of Ombrel on the screen but its options window: the hidden character has gone after its sentence.
idle() { [ -z "$(shown_titles | grep -vxF 'Ombrel v1.0')" ]; }
# Writes each new set of shown titles to a file while it runs, to tell the order of the balloons.
watch_balloons() {
    local last="" now
    while :; do
        now=$(shown_titles | sort | tr '\n' '|')
        if [ "$now" != "$last" ]; then
            echo "$now" >>"$1"
            last=$now
        fi
        sleep 0.03
    done
}
start_watching() {
    watched=$work/shown-$1
    : >"$watched"
    watch_balloons "$watched" &
    watcher=$!
    pids+=($watcher)
}
stop_watching() { kill "$watcher" 2>/dev/null || true; }
# The line number of the first change that showed this text, or nothing.
first_shown() { grep -nF -- "$1|" "$watched" | head -n 1 | cut -d: -f1; }
shown_since_watching() { [ -n "$(first_shown "$1")" ]; }
# say_alone TEXT NAME: says a sentence with nothing else going on; the samples heard for it in $counted.
say_alone() {
    record "$2"
    ombrel_call Say "$1"
    [ "$status" -eq 0 ] || fail "Say \"$1\" failed: $out"
    wait_for 30 "\"$1\" to be heard" heard
    wait_for 30 "the character to go after \"$1\"" idle
    stop_recording
    counted=$(loud_samples)
}

step "activation from nothing: a call to the name starts Ombrel, which says the sentence"
service_file
name_owned && fail "something owns $SERVICE before the start"
record activation
start_watching activation
ombrel_call Say "Hello from the bus"
[ "$status" -eq 0 ] || fail "the call that should start Ombrel failed: $out"
[ "$out" = "()" ] || fail "Say answered \"$out\""
ombrel=$(name_owner_pid)
pids+=($ombrel)
# The balloon shows while the sentence is said: the watcher sees it however late this looks.
wait_for 30 "the balloon to show the sentence" shown_since_watching "Hello from the bus"
balloon_shows "Hello from the bus" && shot activated-balloon
wait_for 30 "the sentence to be heard" heard
wait_for 30 "the character to go again after its sentence" idle
stop_watching
stop_recording

step "the interface: introspection, read-only properties"
gdbus introspect --session --dest $SERVICE --object-path $OBJECT >"$work/introspection"
for member in "Say(in  s text)" "SpeakTime()" "ShowCharacter()" "HideCharacter()" "ShowOptions()" \
    "readonly s CharacterName" "readonly b AlarmArmed" "readonly s AlarmTime"; do
    grep -qF -- "$member" "$work/introspection" || fail "the introspection lacks $member"
done
properties=$(gdbus call --session --dest $SERVICE --object-path $OBJECT \
    --method org.freedesktop.DBus.Properties.GetAll $INTERFACE)
[[ "$properties" == *"'AlarmArmed': <false>"* ]] || fail "the properties read $properties"
[[ "$properties" == *"'AlarmTime': <''>"* ]] || fail "the properties read $properties"
[[ "$properties" =~ \'CharacterName\':\ \<\'[A-Za-z]+\'\> ]] || fail "no character named in $properties"
refused=$(gdbus call --session --dest $SERVICE --object-path $OBJECT --method org.freedesktop.DBus.Properties.Set \
    $INTERFACE AlarmArmed "<true>" 2>&1) || true
[[ "$refused" == *org.freedesktop.DBus.Error.PropertyReadOnly* ]] || fail "setting a property answered: $refused"

step "refused inputs: each answered with its error, nothing said or shown"
long=$(head -c 10001 /dev/zero | tr '\0' 'a')
record refused
start_watching refused
while IFS='|' read -r how text error; do
    text=$(printf '%b' "$text")
    [ "$text" = "LONG" ] && text=$long
    case $how in
    gdbus)
        ombrel_call Say "$text"
        [ "$status" -ne 0 ] || fail "gdbus Say of a refused text succeeded"
        [[ "$out" == *"$INTERFACE.Error.$error"* ]] || fail "gdbus Say answered: $out"
        ;;
    cli)
        say_cli "$text"
        [ "$status" -eq 1 ] || fail "ombrel --say of a refused text ended with $status"
        [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "ombrel --say wrote more than one line: $err"
        [[ "$err" == "ombrel: "*"$error"* ]] || fail "ombrel --say said: $err"
        ;;
    busctl)
        # The bytes as they are: the client library refuses to send them, and the bus would refuse them too.
        status=0
        out=$(busctl --address="$DBUS_SESSION_BUS_ADDRESS" call $SERVICE $OBJECT $INTERFACE Say s "$text" 2>&1) ||
            status=$?
        [ "$status" -ne 0 ] || fail "busctl sent a text that is not UTF-8"
        [[ "$out" == *"$error"* ]] || fail "busctl said: $out"
        ;;
    esac
    echo "   $how: refused ($error)"
done <<'CASES'
gdbus||EmptyText
gdbus|   \t |EmptyText
gdbus|LONG|TextTooLong
busctl|caf\xe9|Invalid argument
busctl|\xff\xfe|Invalid argument
cli|caf\xe9|not valid UTF-8
cli||nothing to say
cli|LONG|longer than 10000 characters
CASES
pid_alive "$ombrel" || fail "Ombrel ended"
stop_watching
stop_recording
heard && fail "something was said for a refused text"
[ -z "$(tr -d '|\n' <"$watched")" ] || fail "Ombrel showed something for a refused text: $(cat "$watched")"

step "a second caller's sentence waits for the first one's end: both said in order, nothing cut"
first="The first caller speaks"
second="The second caller follows"
say_alone "$first" first
alone_first=$counted
say_alone "$second" second
alone_second=$counted
record ordered
start_watching ordered
ombrel_call Say "$first"
[ "$status" -eq 0 ] || fail "the first Say failed: $out"
say_cli "$second"
[ "$status" -eq 0 ] || fail "ombrel --say for the second caller ended with $status: $err"
wait_for 30 "the second balloon" shown_since_watching "$second"
wait_for 60 "the character to go after both" idle
stop_watching
stop_recording
[ "$(first_shown "$first")" -lt "$(first_shown "$second")" ] || fail "the balloons came out of order: $(cat "$watched")"
together=$(loud_samples)
echo "   heard $together samples; alone, $alone_first and $alone_second"
[ $((together * 10)) -ge $(((alone_first + alone_second) * 9)) ] || fail "a sentence was cut short"

step "two callers at once: both heard and shown"
record at-once
start_watching at-once
"$PROGRAM" --say "$first" 2>"$work/caller-1.err" &
caller1=$!
"$PROGRAM" --say "$second" 2>"$work/caller-2.err" &
caller2=$!
wait $caller1 || fail "the first caller ended with $?: $(cat "$work/caller-1.err")"
wait $caller2 || fail "the second caller ended with $?: $(cat "$work/caller-2.err")"
wait_for 30 "the first balloon" shown_since_watching "$first"
wait_for 30 "the second balloon" shown_since_watching "$second"
wait_for 60 "the character to go after both" idle
stop_watching
stop_recording
together=$(loud_samples)
echo "   heard $together samples"
[ $((together * 10)) -ge $(((alone_first + alone_second) * 9)) ] || fail "a sentence was cut short"

step "one Ombrel per session: a start made by the bus asks the running one for nothing"
options_up() { xdotool search --onlyvisible --name '^Ombrel v1.0$' >/dev/null 2>&1; }
options_up && fail "the options window is up already"
status=0
DBUS_STARTER_BUS_TYPE=session DBUS_STARTER_ADDRESS=$DBUS_SESSION_BUS_ADDRESS timeout 60 "$PROGRAM" >>"$LOG" 2>&1 ||
    status=$?
[ "$status" -eq 0 ] || fail "the start made by the bus ended with $status"
# Answered after whatever that start could have asked for: a request to show would have been handled.
ombrel_call ShowCharacter
ombrel_call HideCharacter
[ "$status" -eq 0 ] || fail "HideCharacter failed: $out"
wait_for 20 "the character to go" idle
options_up && fail "a start made by the bus opened the options window"
[ "$(name_owner_pid)" = "$ombrel" ] || fail "the name changed hands"

step "one Ombrel per session: a start whose lock lies elsewhere hands over to the one with the name"
mkdir -m 700 "$work/run-elsewhere"
status=0
XDG_RUNTIME_DIR=$work/run-elsewhere timeout 60 "$PROGRAM" >>"$LOG" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the start with its lock elsewhere ended with $status"
wait_for 20 "the running one's options window" options_up
[ "$(name_owner_pid)" = "$ombrel" ] || fail "the name changed hands"
pid_alive "$ombrel" || fail "Ombrel ended"

step "while a message box waits for an answer, requests are refused as busy"
wait_for 20 "the options window" options_up
question_up() { xdotool search --onlyvisible --name '^Alert Message$' >/dev/null 2>&1; }
open_question() {
    xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Ombrel v1.0$' | head -n 1)" 2>/dev/null || true
    xdotool key --clearmodifiers alt+d 2>/dev/null || true
    question_up
}
# Load Default (Alt+D) asks first.
wait_for 20 "the Load Default question" open_question
shot question
record busy
ombrel_call Say "Not now"
[[ "$out" == *"$INTERFACE.Error.Busy"* ]] || fail "Say while the box waits answered: $out"
ombrel_call SpeakTime
[[ "$out" == *"$INTERFACE.Error.Busy"* ]] || fail "SpeakTime while the box waits answered: $out"
say_cli "Not now either"
[ "$status" -eq 1 ] && [[ "$err" == *"message box"* ]] || fail "ombrel --say while the box waits: $status $err"
stop_recording
heard && fail "something was said while the box waited"
close_question() {
    xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Alert Message$' | head -n 1)" 2>/dev/null || true
    xdotool key Escape 2>/dev/null || true
    ! question_up
}
wait_for 20 "the question to close" close_question
grep -q '^ShowAssistant=0' "$XDG_DATA_HOME/ombrel/OBv10.ini" || fail "the profile changed: the defaults were loaded"

step "without a service file, \"ombrel --say\" starts Ombrel itself"
kill -TERM "$ombrel"
wait_for 20 "Ombrel to end" pid_gone "$ombrel"
wait_for 10 "the name to be free" eval '! name_owned'
rm "$work/services/$SERVICE.service"
reload_bus
record started
start_watching started
say_cli "Started by the command"
[ "$status" -eq 0 ] || fail "ombrel --say without a running Ombrel ended with $status: $err"
[ -z "$err" ] || fail "ombrel --say wrote: $err"
ombrel=$(name_owner_pid)
pids+=($ombrel)
[ "$(readlink "/proc/$ombrel/exe")" = "$(readlink -f "$PROGRAM")" ] || fail "the name belongs to another program"
started_by_bus "$ombrel" && fail "the bus started Ombrel without a service file"
wait_for 30 "the balloon to show the sentence" shown_since_watching "Started by the command"
wait_for 30 "the sentence to be heard" heard
stop_watching
stop_recording
kill -TERM "$ombrel"
wait_for 20 "Ombrel to end" pid_gone "$ombrel"

step "with the service file, \"ombrel --say\" has the bus start Ombrel"
wait_for 10 "the name to be free" eval '! name_owned'
service_file
reload_bus
record by-the-bus
start_watching by-the-bus
say_cli "Started by the bus"
[ "$status" -eq 0 ] || fail "ombrel --say with the service file ended with $status: $err"
ombrel=$(name_owner_pid)
pids+=($ombrel)
started_by_bus "$ombrel" || fail "Ombrel was not started by the bus"
wait_for 30 "the balloon to show the sentence" shown_since_watching "Started by the bus"
wait_for 30 "the sentence to be heard" heard
stop_watching
stop_recording
kill -TERM "$ombrel"
wait_for 20 "Ombrel to end" pid_gone "$ombrel"

if [ -f "$work/stub-calls" ]; then
    grep -q -e systemctl -e shutdown -e reboot -e poweroff -e loginctl "$work/stub-calls" &&
        fail "a power action was asked for"
fi
echo "PASS"
