#!/bin/sh
# The Windows zip's own texts, for a player with Notepad and no Makefile, all
# with CR LF: README.txt with the version and where bug reports go
# (packaging/bug-address), WALKTHROUGH.txt with each hint spaced apart from
# the next, CHANGELOG.txt without its marks, LICENSE.txt.
#
#   packaging/windows/texts.sh SOURCE_FOLDER OUTPUT_FOLDER
set -eu
source=$1
out=$2
here=$source/packaging/windows
version=$(sed -n 's/.*kVersion = "\([^"]*\)".*/\1/p' "$source/src/core/credits.hpp")
address=$(grep -v '^#' "$source/packaging/bug-address" | grep -m1 . || true)
where="There is no public address for reports yet."
[ -z "$address" ] || where="Send the report to $address."
mkdir -p "$out"
# A text file as Notepad and every older editor read it: CR LF.
crlf() { sed -e 's/\r$//' -e 's/$/\r/'; }
sed -e "s|@VERSION@|$version|" -e "s|@BUG_WHERE@|$where|" "$here/README.txt" | crlf > "$out/README.txt"
awk -f "$here/walkthrough.awk" "$source/docs/WALKTHROUGH.md" | crlf > "$out/WALKTHROUGH.txt"
sed -e 's/^#* //' -e 's/`//g' "$source/CHANGELOG.md" | crlf > "$out/CHANGELOG.txt"
crlf < "$source/LICENSE" > "$out/LICENSE.txt"
