#!/usr/bin/env bash
# The release files a player downloads (`make dist`), built from the commit
# checked out, from nothing but its source tarball:
#
#   bluedot-VERSION.tar.gz          the source, from git
#   bluedot_VERSION-1_ARCH.deb      the terminal game, its manual, README and walkthrough
#   bluedot-VERSION-windows.zip     bluedot.exe, README.txt, WALKTHROUGH.txt, CHANGELOG.txt, LICENSE.txt
#   bluedot-VERSION-web.zip         the site at the zip's root, for any static host
#   bluedot-VERSION.html            the whole page in one file, to open from disk
#   SHA256SUMS
#
# Built twice from one commit, every file is the same to the byte: every time
# is the commit's (SOURCE_DATE_EPOCH), archives list their files sorted with
# fixed owners and modes, and no build folder's path gets into a program.
#
#   packaging/dist.sh OUTPUT_FOLDER WORK_FOLDER [JOBS]
#
# The work folder is emptied first and keeps the builds and their logs.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: packaging/dist.sh OUTPUT_FOLDER WORK_FOLDER [JOBS]" >&2
  exit 2
fi
repository=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "$1")
work=$(realpath -m "$2")
jobs=${3:-4}

for tool in git cmake cpack dpkg-deb zip gzip sha256sum x86_64-w64-mingw32-g++ emcmake node npm; do
  command -v "$tool" >/dev/null || { echo "dist: $tool is missing" >&2; exit 1; }
done

commit=$(git -C "$repository" rev-parse HEAD)
if [ -n "$(git -C "$repository" status --porcelain --untracked-files=no)" ]; then
  echo "dist: the files are built from commit ${commit:0:12}; changes not committed are left out" >&2
fi
SOURCE_DATE_EPOCH=$(git -C "$repository" log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C
umask 022
version=$(git -C "$repository" show "$commit:src/core/credits.hpp" | sed -n 's/.*kVersion = "\([^"]*\)".*/\1/p')
name=bluedot-$version

rm -rf "$work"
mkdir -p "$work" "$out"
rm -f "$out"/bluedot[-_]* "$out/SHA256SUMS"

# ---- The source, and everything else built from it --------------------------------
git -C "$repository" archive --format=tar --prefix="$name/" "$commit" | gzip -9n > "$out/$name.tar.gz"
tar -xzf "$out/$name.tar.gz" -C "$work"
source=$work/$name

# The three builds at once, each in its own folder; paths under the work
# folder are written as relative ones, so no folder's name reaches a program.
flags="-ffile-prefix-map=$work=."
build() {
  local what=$1
  shift
  if ! "$@" > "$work/$what.log" 2>&1; then
    echo "dist: the $what build failed; the end of $work/$what.log:" >&2
    tail -40 "$work/$what.log" >&2
    return 1
  fi
}
terminal() {
  cmake -S "$source" -B "$work/terminal" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBLUEDOT_TESTS=OFF \
        -DCMAKE_CXX_FLAGS="$flags" &&
    cmake --build "$work/terminal" -j "$jobs" --target bluedot bluedot_manual_gz &&
    (cd "$work/terminal" && cpack --config CPackConfig.cmake -B "$work/deb")
}
windows() {
  cmake -S "$source" -B "$work/windows" -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBLUEDOT_TESTS=OFF -DCMAKE_CXX_FLAGS="$flags" &&
    cmake --build "$work/windows" -j "$jobs" --target bluedot
}
web() {
  emcmake cmake -S "$source" -B "$work/web" -DCMAKE_BUILD_TYPE=MinSizeRel -DBLUEDOT_TESTS=OFF \
          -DCMAKE_CXX_FLAGS="$flags" &&
    cmake --build "$work/web" -j "$jobs" --target bluedot_site bluedot_one_page
}
build terminal terminal & terminal_job=$!
build windows windows & windows_job=$!
build web web & web_job=$!
failed=0
for job in $terminal_job $windows_job $web_job; do wait "$job" || failed=1; done
[ "$failed" = 0 ] || exit 1

# ---- The archives ---------------------------------------------------------------------
# A zip of a folder's files at its root: sorted, modes fixed, every time the
# commit's, no owner or extra time fields.
zip_folder() {
  local folder=$1 archive=$2
  find "$folder" -type f -exec chmod 644 {} + -exec touch -d "@$SOURCE_DATE_EPOCH" {} +
  (cd "$folder" && find . -type f | sed 's|^\./||' | sort | zip -X -D -9 -q "$archive" -@)
}

cp "$work"/deb/bluedot_*.deb "$out/"

windows_files=$work/windows-zip
mkdir -p "$windows_files"
cp "$work/windows/bluedot.exe" "$windows_files/"
"$source/packaging/windows/texts.sh" "$source" "$windows_files"
zip_folder "$windows_files" "$out/$name-windows.zip"

# The site as the web build made it, with the game's licence and xterm.js's.
web_files=$work/web-zip
cp -r "$work/web/site" "$web_files"
cp "$source/LICENSE" "$web_files/LICENSE.txt"
cp "$work/web/npm/node_modules/@xterm/xterm/LICENSE" "$web_files/xterm.js-LICENSE.txt"
zip_folder "$web_files" "$out/$name-web.zip"

cp "$work/web/bluedot.html" "$out/$name.html"

(cd "$out" && find . -maxdepth 1 -type f -name 'bluedot[-_]*' | sed 's|^\./||' | sort | xargs sha256sum > SHA256SUMS)
echo "dist: the files of $name (commit ${commit:0:12}) are in $out:"
(cd "$out" && ls -l --time-style=+ bluedot[-_]* SHA256SUMS | awk '{ printf "  %-36s %9d bytes\n", $NF, $5 }')
