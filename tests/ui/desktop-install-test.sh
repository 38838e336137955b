#!/bin/sh
# desktop-install-test.sh BUILD_DIR: "cmake --install" into a fresh prefix lays down a valid
# desktop entry that opens a named file and a MIME entry for .ngg and .nol, and refreshes the
# prefix's caches so that a file manager offers Brivelink for every logo type.
set -eu
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/brivelink-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
share=$prefix/share

fail() {
    echo "FAILED: $1" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

entry=$share/applications/brivelink.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx 'Exec=brivelink %f' "$entry" || fail "the entry does not pass the file it opens"

# The MIME cache maps each extension, in any case, to its type.
globs=$share/mime/globs2
[ -f "$globs" ] || fail "the install did not refresh the MIME cache"
grep -q ':image/x-nokia-group-graphic:\*\.ngg$' "$globs" || fail ".ngg has no type"
grep -q ':image/x-nokia-operator-logo:\*\.nol$' "$globs" || fail ".nol has no type"
if grep -q ':image/x-nokia-[a-z-]*:\*\.n[go][gl]:cs' "$globs"; then
    fail "the globs are case-sensitive"
fi

# The application cache offers the entry for both new types and for bitmaps.
cache=$share/applications/mimeinfo.cache
for type in image/x-nokia-group-graphic image/x-nokia-operator-logo image/bmp; do
    grep -qx "$type=brivelink.desktop;" "$cache" || fail "Brivelink is not offered for $type"
done
echo "desktop entry and MIME types installed"
