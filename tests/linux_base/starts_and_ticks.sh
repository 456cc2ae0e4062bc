#!/usr/bin/env bash
# Starts the real program with no display and an empty home: it must come up, stay hidden, and keep ticking.
set -u
program=$1
home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT
log="$home/log.txt"
mkdir -p "$home/run" && chmod 700 "$home/run"
env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_RUNTIME_DIR="$home/run" QT_LOGGING_RULES="ombrel.tick.debug=true;ombrel.shell.debug=true" \
    "$program" >"$log" 2>&1 &
pid=$!
for _ in $(seq 1 200); do
    if grep -q "tick 3$" "$log"; then
        grep -q "no display found" "$log" || { echo "the missing display was not reported"; cat "$log"; exit 1; }
        kill -0 "$pid" || { echo "the program ended"; exit 1; }
        echo "started, reported the missing display and ticked three times"
        exit 0
    fi
    kill -0 "$pid" 2>/dev/null || { echo "the program ended early:"; cat "$log"; exit 1; }
    sleep 0.1
done
echo "no third tick within 20 s:"
cat "$log"
exit 1
