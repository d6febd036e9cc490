#!/usr/bin/env bash
# Checks that every C++ source file of ours is formatted as .clang-format says; --fix formats them
# in place instead. The layout clang-format gives differs between its major versions, so this
# runs the one the house style was measured with (Debian 12's clang-format 14, from
# scripts/setup.sh): clang-format-14 when it is installed, else clang-format if that is 14.
# With another version it stops, as its verdict and its fixes would not be that version's.
set -euo pipefail
cd "$(dirname "$0")/.."

expected_major=14

formatter=""
for candidate in "clang-format-$expected_major" clang-format; do
    if command -v "$candidate" >/dev/null 2>&1; then
        formatter="$candidate"
        break
    fi
done
if [ -z "$formatter" ]; then
    echo "clang-format $expected_major is not installed (Debian: apt-get install clang-format-$expected_major)." >&2
    exit 1
fi

version="$("$formatter" --version)"
major="$(sed -nE 's/.*version ([0-9]+)\..*/\1/p' <<<"$version")"
if [ "$major" != "$expected_major" ]; then
    echo "The sources are formatted with clang-format $expected_major; $formatter is: $version." >&2
    echo "Another major version lays some code out differently, so it can neither check nor fix" >&2
    echo "them. Install clang-format-$expected_major (Debian 12's clang-format) and run this again." >&2
    exit 1
fi

mapfile -t files < <(git ls-files -- 'processor/*' 'shared/*' 'editor/*' 'tools/*' 'tests/*' 'bench/*' \
    | grep -E '\.(h|cpp)$')

if [ "${1:-}" = "--fix" ]; then
    "$formatter" -i "${files[@]}"
    exit 0
fi

if ! "$formatter" --dry-run --Werror "${files[@]}"; then
    echo "Sources not formatted as .clang-format says: run bash scripts/check-format.sh --fix" >&2
    exit 1
fi
echo "Formatting: ${#files[@]} files as .clang-format says (clang-format $major)."
