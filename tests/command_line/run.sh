#!/usr/bin/env bash
# usage: run.sh <ombrel> <version>
set -uo pipefail
program=$1
version=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/ombrel-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A fresh home with every folder the program could write to, and no display, session bus or
# window system to reach: an option that started anything would leave a trace or an error here.
home="$work/home"
mkdir -p "$home" "$work/data" "$work/config" "$work/cache" "$work/state"
mkdir -m 700 "$work/runtime"
run() {
    env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
        XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" TMPDIR="$work/tmp" \
        timeout 20 "$program" "$@" >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}
mkdir -p "$work/tmp"
untouched() {
    local left
    left=$(find "$home" "$work/data" "$work/config" "$work/cache" "$work/state" "$work/runtime" "$work/tmp" \
        -mindepth 1 | head -5)
    [ -z "$left" ] || fail "$1 left files behind: $left"
}

# Printing options: exit 0, the text on standard output, nothing on standard error.
for option in --version -v; do
    run "$option"
    [ "$status" -eq 0 ] || fail "$option ended with $status"
    [ "$out" = "ombrel $version" ] || fail "$option printed '$out'"
    [ -z "$err" ] || fail "$option wrote to stderr: $err"
    untouched "$option"
done
for option in --help -h; do
    run "$option"
    [ "$status" -eq 0 ] || fail "$option ended with $status"
    [[ "$out" == "Usage: ombrel"* ]] || fail "$option printed no usage: $out"
    for named in --help --version; do
        [[ "$out" == *"$named"* ]] || fail "$option does not describe $named"
    done
    [ -z "$err" ] || fail "$option wrote to stderr: $err"
    untouched "$option"
done

# Wrong command lines: exit 2, the offending word named on standard error, nothing else done.
while IFS='|' read -r arguments named; do
    # shellcheck disable=SC2086
    run $arguments
    [ "$status" -eq 2 ] || fail "'$arguments' ended with $status"
    [[ "$err" == *"'$named'"* ]] || fail "'$arguments' did not name $named: $err"
    [ -z "$out" ] || fail "'$arguments' printed: $out"
    untouched "'$arguments'"
done <<'CASES'
--bogus|--bogus
--bogus=3|--bogus
-x|-x
--version --frobnicate|--frobnicate
stray|stray
CASES

# Requests for the running Ombrel that cannot be handed over, here with no session bus to reach: exit 1,
# one line on standard error saying why, nothing started or left behind.
long=$(head -c 10001 /dev/zero | tr '\0' 'a')
while IFS='|' read -r text why; do
    text=$(printf '%b' "$text")
    [ "$text" = "LONG" ] && text=$long
    run --say "$text"
    [ "$status" -eq 1 ] || fail "--say '$text' ended with $status"
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "--say '$text' wrote more than one line: $err"
    [[ "$err" == "ombrel: "*"$why"* ]] || fail "--say '$text' said: $err"
    [ -z "$out" ] || fail "--say '$text' printed: $out"
    untouched "--say '$text'"
done <<'CASES'
Build finished|no session bus
|nothing to say
caf\xe9|not valid UTF-8
LONG|longer than 10000 characters
CASES
for option in --speak-time --show --hide; do
    run "$option"
    [ "$status" -eq 1 ] || fail "$option ended with $status"
    [[ "$err" == "ombrel: no session bus"* ]] || fail "$option said: $err"
    untouched "$option"
done
# Two requests at once, or --say without its text, is a wrong command line.
for arguments in "--say hello --show" "--hide --speak-time" "--say"; do
    # shellcheck disable=SC2086
    run $arguments
    [ "$status" -eq 2 ] || fail "'$arguments' ended with $status"
    [ -n "$err" ] || fail "'$arguments' said nothing"
    untouched "'$arguments'"
done
run --help
for named in --say --speak-time --show --hide; do
    [[ "$out" == *"$named"* ]] || fail "--help does not describe $named"
done
# What a first start does and how to reach the window and quit, for whoever starts it from a terminal.
for told in "start at"$'\n'"login" "To open the"$'\n'"options window" "run ombrel once" "To quit, choose Exit"; do
    [[ "$out" == *"$told"* ]] || fail "--help does not say: $told"
done

[ "$failures" -eq 0 ] || exit 1
echo "command line: all cases passed"
