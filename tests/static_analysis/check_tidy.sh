#!/usr/bin/env bash
# check_tidy.sh CLANG_TIDY SOURCE_DIR BUILD_DIR [FILE...]: clang-tidy over the given source files, or every
# one of src/, with the checks of .clang-tidy, against the build's compile commands; any finding fails.
set -euo pipefail
tidy=$1 source=$2 build=$3
shift 3
cd "$source"
files=("$@")
[ ${#files[@]} -gt 0 ] || mapfile -t files < <(git ls-files 'src/*.cpp' 2>/dev/null || find src -name '*.cpp')
[ ${#files[@]} -gt 0 ] || { echo "no sources found under $source/src" >&2; exit 1; }
log=$(mktemp)
commands=$(mktemp -d)
trap 'rm -rf "$log" "$commands"' EXIT
# The build's precompiled headers are g++'s, which clang cannot read: it parses each source with the includes
# the source itself names, and so also finds an include that only the precompiled header made up for.
sed -E 's# -Winvalid-pch##g; s# -include [^ "]*cmake_pch\.hxx##g' "$build/compile_commands.json" \
    >"$commands/compile_commands.json"
# The build compiles with GCC: clang knows most of its warning options, and ignores those it does not.
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 "$tidy" -p "$commands" --quiet \
    --header-filter="^$source/src/" --extra-arg=-Wno-unknown-warning-option >"$log" 2>&1 || status=$?
if grep -E '(warning|error):' "$log"; then
    exit 1
fi
[ "${status:-0}" -eq 0 ] || { cat "$log"; exit 1; }
