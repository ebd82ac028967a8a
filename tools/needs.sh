#!/bin/sh
# What a Debian or Ubuntu machine must have to play the game or to run its
# tests, in one place: `make play` and `make test` call it before they build,
# and .ci/run before it tests. It installs only what is missing, after one
# line that says what and why: with apt-get as root, through sudo otherwise.
# With BLUEDOT_NO_INSTALL=1 it installs nothing and says the command to run.
#
#   tools/needs.sh play|test|web|windows|portable|all [--list]
#
# play     building the game: a C++ compiler, CMake, make
# test     the native suite: GoogleTest, dpkg-dev and file (the Debian
#          package's test), zip and unzip (the release files), python3-dev
#          and pybind11-dev (the Python module and its tests)
# web      the browser build and its tests: emscripten, chromium, node, npm,
#          GoogleTest's sources for the core's tests under node
# windows  the Windows build and its tests under wine: MinGW-w64, wine, tmux
# portable the build with clang and libc++, the compiler and library of macOS
# all      test, web, windows and portable: what `make test` runs
#
# --list prints the missing packages, one a line, and installs nothing.
set -u

# True when a Debian package is installed.
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed'; }
has() { command -v "$1" >/dev/null 2>&1; }

missing=""
# What the game's own build needs: without it, nothing can go on.
essential=""
want() {
  missing="$missing $1"
  case $part in play | test) essential="$essential $1" ;; esac
}

for part in $(echo "$1" | sed 's/all/test web windows portable/'); do
  case $part in
    play | test)
      has g++ || want g++
      has cmake || want cmake
      has make || want make
      if [ "$part" = test ]; then
        [ -e /usr/include/gtest/gtest.h ] || want libgtest-dev
        has dpkg-shlibdeps || want dpkg-dev
        has file || want file
        has zip || want zip
        has unzip || want unzip
        # The game for programs: its tests are Python, its module pybind11.
        ls /usr/include/python3*/Python.h >/dev/null 2>&1 || want python3-dev
        [ -e /usr/include/pybind11/pybind11.h ] || want pybind11-dev
      fi
      ;;
    web)
      has em++ || want emscripten
      has chromium || [ -x /usr/lib/chromium/chromium ] || want chromium
      has node || want nodejs
      has npm || want npm
      [ -e /usr/src/googletest/CMakeLists.txt ] || want googletest
      ;;
    windows)
      has x86_64-w64-mingw32-g++ || want g++-mingw-w64-x86-64
      has wine || want wine
      # Debian's wine needs its 64-bit half for bluedot.exe; Ubuntu has it in wine.
      if has apt-cache && apt-cache show wine64 >/dev/null 2>&1; then installed wine64 || want wine64; fi
      has tmux || want tmux
      ;;
    portable)
      has clang++ || want clang
      for package in libc++-dev libc++abi-dev googletest; do installed "$package" || want "$package"; done
      ;;
    *) echo "usage: tools/needs.sh play|test|web|windows|portable|all [--list]" >&2; exit 2 ;;
  esac
done
# Each package once, in the order first wanted.
missing=$(for package in $missing; do echo "$package"; done | awk '!seen[$0]++' | tr '\n' ' ' | sed 's/ $//')
[ -z "$missing" ] && exit 0
if [ "${2:-}" = --list ]; then
  for package in $missing; do echo "$package"; done
  exit 0
fi

case $1 in
  play) why="to build the game" ;;
  *) why="to build the game and run its tests" ;;
esac
if [ "$(id -u)" = 0 ]; then
  as_root=""
else
  as_root="sudo "
fi
command="${as_root}apt-get update && ${as_root}apt-get install -y $missing"
if [ -n "${BLUEDOT_NO_INSTALL:-}" ] && [ "$BLUEDOT_NO_INSTALL" != 0 ]; then
  echo "Missing $why: $missing. BLUEDOT_NO_INSTALL is set, so nothing is installed; run:"
  echo "  $command"
  # The suites whose tools are missing are left out, each said; the game's
  # own build cannot be.
  [ -z "$essential" ]
  exit
fi
if ! has apt-get; then
  echo "Missing $why (Debian's names): $missing. There is no apt-get here: install them with this system's own tools."
  [ -z "$essential" ]
  exit
fi
if [ -n "$as_root" ] && ! has sudo; then
  echo "Missing $why: $missing. There is no sudo here; as root, run:"
  echo "  apt-get update && apt-get install -y $missing"
  [ -z "$essential" ]
  exit
fi
echo "Installing $why: $missing (${as_root}apt-get)"
export DEBIAN_FRONTEND=noninteractive
# Its input is not apt-get's: `make play` may have the game's answers piped in.
{ ${as_root}apt-get update -qq && ${as_root}env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null; } </dev/null ||
  { echo "Installing failed; the command was: $command"; exit 1; }
