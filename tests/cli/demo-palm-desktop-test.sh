#!/usr/bin/env bash
# demo-palm-desktop-test.sh CLI SOURCE_DIR: the demo Palm Desktop of scripts/run is one that
# brivelink-cli reads (two users, Ben Okafor last) and queues into, at the install folders the
# script names, without touching the home folder; a second run keeps what was queued.
set -euo pipefail
cli=$1
source_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/brivelink-demo.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAILED: $1" >&2
    failures=$((failures + 1))
}

export HOME=$work/home
mkdir "$HOME"
unset WINEPREFIX
prefix=$work/demo
named=$("$source_dir/scripts/demo-palm-desktop" "$prefix")

ben_install="$prefix/drive_c/Palm Desktop/BenO/Install"
[ "$named" = "Anna Lindqvist: $prefix/drive_c/Palm Desktop/AnnaL/Install"$'\n'"Ben Okafor: $ben_install" ] ||
    fail "the script names other install folders: $named"

users=$(WINEPREFIX=$prefix "$cli" users) || fail "users fails on the demo"
grep -Eq '^ +0 +3 +Anna Lindqvist +AnnaL$' <<<"$users" || fail "Anna is not the first user: $users"
grep -Eq '^\* +1 +7 +Ben Okafor +BenO$' <<<"$users" || fail "Ben is not the last user: $users"
grep -q 'C:\\Palm Desktop' <<<"$users" || fail "the desktop folder is not C:\\Palm Desktop"

WINEPREFIX=$prefix "$cli" add "$source_dir/examples/telia.nol" --user "Ben Okafor" ||
    fail "add fails on the demo"
[ -f "$ben_install/telia.pdb" ] || fail "nothing queued in Ben's install folder"
grep -qx '"Install7"=dword:00000001' "$prefix/user.reg" || fail "Ben's install flag is not raised"

"$source_dir/scripts/demo-palm-desktop" "$prefix" >/dev/null
[ -f "$ben_install/telia.pdb" ] && grep -q '"Install7"' "$prefix/user.reg" ||
    fail "a second run lost what was queued"
[ -z "$(ls -A "$HOME")" ] || fail "the home folder was touched: $(ls -A "$HOME")"

[ "$failures" -eq 0 ] && echo "demo Palm Desktop works"
