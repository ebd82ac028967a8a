#!/bin/sh
# tools/needs.sh on a machine made of stubs: which tools it finds is what the
# PATH holds; id, sudo and apt-get are stubs that write down how they were
# called. Each case: what is there, who runs it, and what must be said and
# done.
#
#   tests/tools/needs_test.sh SOURCE_FOLDER WORK_FOLDER
needs=$1/tools/needs.sh
work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() { echo "FAILED ($case): $*"; failures=$((failures + 1)); }

# One case: NAME, UID, the tools there (commands), then the needs.sh words.
run() {
  case=$1 uid=$2 tools=$3
  shift 3
  bin=$work/$case/bin
  mkdir -p "$bin"
  for tool in sh grep awk tr sed cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
  printf '#!/bin/sh\necho %s\n' "$uid" > "$bin/id"
  for tool in $tools; do
    case $tool in
      sudo) printf '#!/bin/sh\necho "$*" >> "%s/sudo.log"\n"$@"\n' "$work/$case" > "$bin/sudo" ;;
      apt-get) printf '#!/bin/sh\necho "$*" >> "%s/apt-get.log"\n' "$work/$case" > "$bin/apt-get" ;;
      apt-cache) printf '#!/bin/sh\nexit 1\n' > "$bin/apt-cache" ;;
      *) printf '#!/bin/sh\n' > "$bin/$tool" ;;
    esac
  done
  # env is the real one, so that sudo env ... apt-get finds the stub.
  ln -s "$(command -v env)" "$bin/env"
  chmod +x "$bin"/*
  PATH=$bin BLUEDOT_NO_INSTALL=${NO_INSTALL:-} sh "$needs" "$@" > "$work/$case/said" 2>&1
  status=$?
  said=$(cat "$work/$case/said")
  apt_calls=$(cat "$work/$case/apt-get.log" 2>/dev/null)
  sudo_calls=$(cat "$work/$case/sudo.log" 2>/dev/null)
}

run everything-there 1000 "g++ cmake make sudo apt-get" play
[ "$status" = 0 ] && [ -z "$said" ] && [ -z "$apt_calls" ] || fail "status $status, said '$said', apt-get '$apt_calls'"

run user-installs 1000 "g++ make sudo apt-get" play
[ "$status" = 0 ] || fail "status $status: $said"
[ "$(head -1 "$work/$case/said")" = "Installing to build the game: cmake (sudo apt-get)" ] || fail "said first: $said"
[ "$sudo_calls" = "apt-get update -qq
env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq cmake" ] || fail "sudo was called: $sudo_calls"
[ "$apt_calls" = "update -qq
install -y -qq cmake" ] || fail "apt-get was called: $apt_calls"

run root-installs 0 "g++ sudo apt-get" play
[ "$(head -1 "$work/$case/said")" = "Installing to build the game: cmake make (apt-get)" ] || fail "said first: $said"
[ -z "$sudo_calls" ] || fail "root went through sudo: $sudo_calls"
[ "$apt_calls" = "update -qq
install -y -qq cmake make" ] || fail "apt-get was called: $apt_calls"

NO_INSTALL=1 run told-not-to 1000 "make sudo apt-get" play
[ "$status" != 0 ] || fail "went on without g++ and cmake"
[ -z "$apt_calls$sudo_calls" ] || fail "installed: $apt_calls$sudo_calls"
printf '%s\n' "$said" | grep -qxF "  sudo apt-get update && sudo apt-get install -y g++ cmake" || fail "no command to run: $said"

run no-sudo 1000 "g++ make apt-get" play
[ "$status" != 0 ] || fail "went on without cmake"
[ -z "$apt_calls" ] || fail "installed: $apt_calls"
printf '%s\n' "$said" | grep -qxF "  apt-get update && apt-get install -y cmake" || fail "no command for root: $said"

# A suite's tools are not the game's: without them the suite is left out
# later, and said; told not to install, the run goes on.
NO_INSTALL=1 run suite-tools-missing 1000 "g++ cmake make x86_64-w64-mingw32-g++ wine apt-cache sudo apt-get" windows
[ "$status" = 0 ] || fail "a missing tmux stopped the run: $said"
printf '%s\n' "$said" | grep -qxF "  sudo apt-get update && sudo apt-get install -y tmux" || fail "no command to run: $said"

run no-apt-get 1000 "g++ make sudo" play
[ "$status" != 0 ] || fail "went on without cmake"
printf '%s\n' "$said" | grep -q "no apt-get here" || fail "did not say there is no apt-get: $said"

[ "$failures" = 0 ] && echo "tools/needs.sh: every case as it should be"
[ "$failures" = 0 ]
