#!/usr/bin/env bash
# Include blocks in the order .clang-format gives (its IncludeCategories):
# the file's own header, the standard library, other libraries, then ours by
# level, lowest first. Only the include blocks are handed to clang-format, so
# the code's own layout is never touched.
#   scripts/check-includes.sh              the files changed since main (every
#                                          file when CI=true)
#   scripts/check-includes.sh --all        every C++ file
#   scripts/check-includes.sh --fix FILES  put these files' includes in order
#   scripts/check-includes.sh --self-test  the checker finds a planted fault
set -euo pipefail
cd "$(dirname "$0")/.."
style="--style=file:$PWD/.clang-format"

# The include blocks of a file as clang-format --lines arguments: each run of
# #include lines with the blank and comment lines between them, so that no
# line of code is formatted and no include moves across an #if.
include_spans() {
    awk '/^[ \t]*#[ \t]*include[ \t]*[<"]/ { if (!first) first = NR; last = NR; next }
         /^[ \t]*$/ || /^[ \t]*\/\// { next }
         { if (first) print "--lines=" first ":" last; first = 0 }
         END { if (first) print "--lines=" first ":" last }' "$1"
}

# Checks (or with --fix mends) the files given; prints each one out of order.
check_files() {
    local mode=$1 bad=0 f
    shift
    for f in "$@"; do
        [[ -f "$f" ]] || continue
        mapfile -t spans < <(include_spans "$f")
        ((${#spans[@]})) || continue
        if [[ $mode == fix ]]; then
            clang-format -i "$style" "${spans[@]}" "$f"
        elif ! clang-format "$style" "${spans[@]}" "$f" | cmp -s - "$f"; then
            echo "includes out of order: $f (mend: scripts/check-includes.sh --fix $f)"
            bad=1
        fi
    done
    return $bad
}

if [[ "${1:-}" == --files ]]; then shift; check_files "$@"; exit; fi

command -v clang-format >/dev/null || { echo "clang-format is missing (scripts/install-deps.sh)" >&2; exit 2; }
# A rules header before a core one, and a standard header after ours: both
# must be reported, and the mended file must pass.
self_test() {
    local dir
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' RETURN
    printf '%s\n' '#include "game/rules/map/a.h"' '#include "game/core/b.h"' \
        '#include <vector>' '' 'int main() { return 0; }' > "$dir/planted.cpp"
    if check_files check "$dir/planted.cpp" >/dev/null; then
        echo "self-test: the planted fault was not found" >&2; return 1
    fi
    check_files fix "$dir/planted.cpp"
    check_files check "$dir/planted.cpp" || { echo "self-test: the mend did not pass" >&2; return 1; }
    grep -q 'int main() { return 0; }' "$dir/planted.cpp" || {
        echo "self-test: the mend touched code" >&2; return 1; }
    echo "include check finds a planted fault"
}

case "${1:-}" in
    --self-test) self_test; exit ;;
    --fix) shift; check_files fix "$@"; exit ;;
    --all) list=$(git ls-files '*.cpp' '*.h') ;;
    "")
        if [[ "${CI:-}" == true ]] || ! base=$(git merge-base HEAD main 2>/dev/null); then
            list=$(git ls-files '*.cpp' '*.h')
        else
            list=$( { git diff --name-only "$base" -- '*.cpp' '*.h'
                      git ls-files --others --exclude-standard '*.cpp' '*.h'; } | sort -u)
        fi ;;
    *) echo "usage: $0 [--all | --fix FILES...]" >&2; exit 2 ;;
esac
[[ -n "$list" ]] || exit 0
# xargs exits 123 when any batch found a file out of order.
printf '%s\n' $list | xargs -P "$(nproc)" -n 40 "$0" --files check || {
    echo "include blocks out of order (see above)" >&2; exit 1; }
echo "include blocks in order"
