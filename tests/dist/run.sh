#!/usr/bin/env bash
# The release files (`make dist-test`): built twice at once from the commit
# checked out, each time from nothing, and compared byte for byte; then each
# unpacked and used as a player would: the source tarball against the
# commit, the Debian package's game and documents, the Windows zip's files
# and its exe under wine in a console, the web zip on a static host and the
# one-file page from disk in headless chromium.
#
#   tests/dist/run.sh [JOBS]
set -euo pipefail

repository=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${1:-4}
work=$repository/build-dist-test
began=$(date +%s)
fail() {
  echo "dist test: FAILED: $*" >&2
  exit 1
}
rm -rf "$work"
mkdir -p "$work"

# ---- Twice, at once, in folders of their own -----------------------------------------
"$repository/packaging/dist.sh" "$work/a/out" "$work/a/work" "$jobs" > "$work/a.log" 2>&1 &
first=$!
"$repository/packaging/dist.sh" "$work/b/out" "$work/b/work" "$jobs" > "$work/b.log" 2>&1 &
second=$!
wait "$first" || { tail -40 "$work/a.log" >&2; fail "the first build failed"; }
wait "$second" || { tail -40 "$work/b.log" >&2; fail "the second build failed"; }
built=$(date +%s)

a=$work/a/out
b=$work/b/out
version=$(sed -n 's/.*kVersion = "\([^"]*\)".*/\1/p' "$work/a/work"/bluedot-*/src/core/credits.hpp)
name=bluedot-$version
deb=bluedot_${version}-1_$(dpkg --print-architecture).deb
wanted="SHA256SUMS $name-web.zip $name-windows.zip $name.html $name.tar.gz $deb"
[ "$(cd "$a" && echo *)" = "$wanted" ] || fail "dist holds $(cd "$a" && echo *), not $wanted"
[ "$(cd "$b" && echo *)" = "$wanted" ] || fail "the second dist holds $(cd "$b" && echo *)"
for file in $wanted; do
  cmp -s "$a/$file" "$b/$file" || fail "$file is not the same in two builds of one commit"
done
[ "$(cut -d' ' -f3 "$a/SHA256SUMS" | tr '\n' ' ')" = "${wanted#SHA256SUMS } " ] || fail "SHA256SUMS does not list every file"
(cd "$a" && sha256sum --quiet --strict -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
# Every time inside them is the commit's: two builds at once can share a
# clock's second and so hide a time that is not.
epoch=$(git -C "$repository" log -1 --format=%ct HEAD)
stamp=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
not_the_commits() { grep -vF -- "$stamp" || true; }
others=$( { TZ=UTC tar -tvzf "$a/$name.tar.gz" --full-time
            dpkg-deb --fsys-tarfile "$a/$deb" | TZ=UTC tar -tv --full-time
            dpkg-deb --ctrl-tarfile "$a/$deb" | TZ=UTC tar -tv --full-time; } | not_the_commits)
[ -z "$others" ] || fail "times other than the commit's ($stamp):
$others"
# A zip keeps even seconds only.
zip_times="$(for s in -1 0 1; do TZ=UTC date -d "@$((epoch + s))" '+%Y%m%d.%H%M%S'; done)"
for archive in "$a/$name-windows.zip" "$a/$name-web.zip"; do
  others=$(TZ=UTC zipinfo -T "$archive" | awk '/^[-dl]/ { print $7 }' | grep -vxF -- "$zip_times" || true)
  [ -z "$others" ] || fail "$(basename "$archive") holds times other than the commit's ($stamp): $others"
done
echo "dist test: built twice in $((built - began)) s, every file the same, every time in them the commit's"

# ---- The source: the commit's files under one folder named with the version ----------
commit=$(git -C "$repository" rev-parse HEAD)
diff <(git -C "$repository" ls-tree -r --name-only "$commit" | sed "s|^|$name/|" | sort) \
     <(tar -tzf "$a/$name.tar.gz" | grep -v '/$' | sort) > "$work/tarball.diff" ||
  fail "the tarball's files are not the commit's: $(head -5 "$work/tarball.diff")"
source=$work/source
mkdir -p "$source"
tar -xzf "$a/$name.tar.gz" -C "$source"
source=$source/$name

# ---- The Debian package: the game answers, the documents are where --help says ------
root=$work/deb
dpkg-deb -x "$a/$deb" "$root"
[ "$(dpkg-deb -f "$a/$deb" Version)" = "$version-1" ] || fail "the package's version is not $version-1"
"$root/usr/games/bluedot" --version > "$work/version.txt"
[ "$(head -1 "$work/version.txt")" = "bluedot (Blue Dot Markdown) $version" ] ||
  fail "the packaged game's --version begins: $(head -1 "$work/version.txt")"
grep -qx 'License MIT: the MIT License <https://opensource.org/licenses/MIT>.' "$work/version.txt" ||
  fail "the packaged game's --version names no licence: $(cat "$work/version.txt")"
documents=$("$root/usr/games/bluedot" --help | tail -1 | sed -n 's|.*: \(/usr/share/doc/bluedot/\)$|\1|p')
[ -n "$documents" ] || fail "the packaged game's --help does not end with the documents' folder"
cmp -s "$root$documents/README.md" "$source/README.md" || fail "the package's README is not the source's"
cmp -s "$root$documents/WALKTHROUGH.md" "$source/docs/WALKTHROUGH.md" || fail "the package's walkthrough is not the source's"
cmp -s "$root$documents/CHANGELOG.md" "$source/CHANGELOG.md" || fail "the package's changelog is not the source's"
grep -q '^License: Expat$' "$root$documents/copyright" || fail "the package's copyright file names no Expat licence"

# ---- The Windows zip: five files, the text ones with CR LF; the exe to its title -----
windows=$work/windows
mkdir -p "$windows"
[ "$(unzip -Z1 "$a/$name-windows.zip" | sort | tr '\n' ' ')" = "CHANGELOG.txt LICENSE.txt README.txt WALKTHROUGH.txt bluedot.exe " ] ||
  fail "the Windows zip holds: $(unzip -Z1 "$a/$name-windows.zip" | tr '\n' ' ')"
unzip -q "$a/$name-windows.zip" -d "$windows"
"$repository/tests/dist/windows_texts.sh" "$windows" "$source" || fail "the Windows zip's texts"
cmp -s <(tr -d '\r' < "$windows/LICENSE.txt") "$source/LICENSE" || fail "LICENSE.txt is not LICENSE"
tmux_socket=$work/tmux.sock
wine_console() { tmux -S "$tmux_socket" -f /dev/null "$@"; }
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
wine_console new-session -d -x 80 -y 25 -c "$windows" "wine ./bluedot.exe; echo '[ended]'; sleep 600"
shown=no
for _ in $(seq 1 600); do
  if wine_console capture-pane -p | grep -qxF "*** Version $version ***"; then shown=yes; break; fi
  sleep 0.1
done
screen=$(wine_console capture-pane -p)
title=$(wine_console display-message -p '#{pane_title}')
wine_console kill-server
wineserver -k 2>/dev/null || true
[ "$shown" = yes ] || fail "bluedot.exe from the zip showed no title under wine; the console showed:
$screen"
[ "$title" = "Blue Dot Markdown" ] || fail "the console window is titled '$title'"
# ---- Every "see ..." in each file's game and texts names what that file has ------
# The game's help, goodbye and last screen say "(see X)": X is a document of
# that download; the manual page's SEE ALSO names the package's documents.
sees() { LC_ALL=C grep -aoh '(see [^)]*)' "$@" | sed 's/^(see \(.*\))$/\1/' | sort -u; }
for seen in $(sees "$root/usr/games/bluedot"); do
  [ -f "$root/usr/share/doc/bluedot/$seen" ] || fail "the packaged game says 'see $seen', which the package does not hold"
done
[ -n "$(sees "$root/usr/games/bluedot")" ] || fail "the packaged game names no document"
manual=$(gzip -dc "$root/usr/share/man/man6/bluedot.6.gz")
for section in BUGS "SEE ALSO"; do grep -qx ".SH $section" <<< "$manual" || fail "the manual page has no $section"; done
for seen in $(sed -n '/^\.SH SEE ALSO/,/^\.SH/p' <<< "$manual" | grep -o '[A-Z]*\.md'); do
  [ -f "$root/usr/share/doc/bluedot/$seen" ] || fail "the manual page names $seen, which the package does not hold"
done
for seen in $(sees "$windows/bluedot.exe"); do
  [ -f "$windows/$seen" ] || fail "bluedot.exe says 'see $seen', which the zip does not hold"
done
[ -n "$(sees "$windows/bluedot.exe")" ] || fail "bluedot.exe names no document"
page_zip=$work/page-zip
mkdir -p "$page_zip"
unzip -q "$a/$name-web.zip" -d "$page_zip"
for seen in $(sees "$page_zip"/*.wasm "$page_zip"/*.js | tr ' ' '_'); do
  grep -q "<summary>${seen//_/ }</summary>" "$page_zip/index.html" ||
    fail "the page's game says 'see ${seen//_/ }', which the page has no section for"
done
# Opened from disk, the site's page sends the player to the one-file page,
# a download of its own, and names no make target.
grep -qF "$name.html" "$page_zip/index.html" || fail "the site's page does not name $name.html for a page opened from disk"
[ -f "$a/$name.html" ] || fail "no $name.html"
grep -qE 'make (play|test|web|web-play|dist)' "$page_zip/index.html" && fail "the site's page names a make target"
grep -qF "Blue Dot Markdown $version</p>" "$page_zip/index.html" || fail "the page's foot shows no version $version"

echo "dist test: the package, the tarball and the Windows zip are as they should be"

# ---- The web zip on a host and the one-file page from disk, in chromium --------------
host=$work/host
site_path=games/blue-dot
mkdir -p "$host/$site_path"
unzip -q "$a/$name-web.zip" -d "$host/$site_path"
[ -f "$host/$site_path/index.html" ] || fail "the web zip has no index.html at its root"
CHROMIUM=$(command -v chromium || echo /usr/lib/chromium/chromium)
[ -x /usr/lib/chromium/chromium ] && CHROMIUM=/usr/lib/chromium/chromium
NODE_PATH=$work/a/work/web/npm/node_modules BLUEDOT_CHROMIUM=$CHROMIUM BLUEDOT_DIST_HOST=$host \
  BLUEDOT_DIST_SITE_PATH=$site_path BLUEDOT_DIST_PAGE=$a/$name.html \
  BLUEDOT_FIXTURES=$repository/tests/transcripts/save/fixtures \
  node --test --test-reporter=spec "$repository/tests/dist/pages.test.js" || fail "the browser downloads"

echo "dist test: passed in $(($(date +%s) - began)) s"
