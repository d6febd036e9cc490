#!/usr/bin/env bash
# Checks that every C++ source file of ours is formatted as .clang-format says (Debian's
# clang-format, from scripts/setup.sh). --fix formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files -- 'processor/*' 'shared/*' 'editor/*' 'tools/*' 'tests/*' 'bench/*' \
    | grep -E '\.(h|cpp)$')

if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi

if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "Sources not formatted as .clang-format says: run bash scripts/check-format.sh --fix" >&2
    exit 1
fi
echo "Formatting: ${#files[@]} files as .clang-format says."
