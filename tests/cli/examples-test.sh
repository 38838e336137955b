#!/usr/bin/env bash
# examples-test.sh CLI SOURCE_DIR: the sample logos in examples/ are what examples/make-examples
# draws today, and brivelink-cli shows each one as the picture drawn in the script (the same
# "#" and "." text), the operator logo with its network.
set -euo pipefail
cli=$1
examples=$2/examples
work=$(mktemp -d "${TMPDIR:-/tmp}/brivelink-examples.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAILED: $1" >&2
    failures=$((failures + 1))
}

"$examples/make-examples" "$work"
for logo in telia.nol friends.ngg hello.bmp; do
    cmp -s "$work/$logo" "$examples/$logo" || fail "$logo differs from what make-examples draws"
done

# The picture array NAME of the script, one row per line.
picture() {
    sed -n "/^$1=(/,/^)/p" "$examples/make-examples" | sed -n "s/^ *'\([#.]*\)'$/\1/p"
}

check_show() {
    local logo=$1 expected=$2 shown
    if ! shown=$("$cli" show "$examples/$logo"); then
        fail "show $logo failed"
        return
    fi
    [ "$shown" = "$expected" ] || fail "show $logo: got"$'\n'"$shown"
}

check_show telia.nol "$(picture operator_picture)"$'\n'"MCC 244 · MNC 91, Telia, Finland"
check_show friends.ngg "$(picture group_picture)"
check_show hello.bmp "$(picture bitmap_picture)"
[ "$(picture bitmap_picture | wc -l)" -eq 14 ] || fail "the script's pictures are not found"

[ "$failures" -eq 0 ] && echo "examples are current and show as drawn"
