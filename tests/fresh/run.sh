#!/usr/bin/env bash
# A newcomer on a fresh Debian 12, reading only the README (`make test-fresh`):
# a minimal bookworm root made by debootstrap, nothing else installed, and in
# it, in a chroot, what the README's first section says, once as root and once
# as a user with sudo: the one-time `make` and `git`, a clone, `make play`
# (piped lines: the start-up answers, a look at the first room, quit) and
# `make test`. The game must build, start and play its first room; `make test`
# must pass with no test skipped but those that cannot run there, each said.
#
#   tests/fresh/run.sh [WORK_FOLDER]      (as root: debootstrap and chroot)
#
# FRESH_WHO=root|user|both (both), FRESH_TEST=0 to stop after `make play`,
# FRESH_MINUTES bounds each newcomer's whole session (150: downloading and
# installing every suite's tools, then the whole suite, on a loaded machine).
# The bare root is kept in WORK_FOLDER/bookworm and the downloaded packages in
# WORK_FOLDER/apt-archives, so a second run starts at once and downloads
# nothing; each newcomer gets a copy of the bare root of their own.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repository=$(cd "$here/../.." && pwd)
work=$(realpath -m "${1:-$repository/build-fresh}")
who=${FRESH_WHO:-both}
minutes=${FRESH_MINUTES:-150}
started=$(date +%s)

[ "$(id -u)" = 0 ] || { echo "test-fresh: debootstrap and chroot need root" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "test-fresh: needs debootstrap (apt-get install debootstrap)" >&2; exit 2; }

# The Debian mirror this machine's apt uses.
mirror=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | sed -n 's/^URIs: *\(.*debian\/*\)$/\1/p' | grep -v security | head -1)
[ -n "$mirror" ] || mirror=$(sed -n 's/^deb \(http[^ ]*\) bookworm .*/\1/p' /etc/apt/sources.list 2>/dev/null | head -1)
mirror=${mirror:-http://deb.debian.org/debian}
security=${mirror%/debian*}/debian-security

mkdir -p "$work/apt-archives"
bare=$work/bookworm
if [ ! -e "$bare/.made" ]; then
  echo "test-fresh: making a minimal Debian 12 root from $mirror (once; kept in $bare)"
  rm -rf "$bare.tmp"
  debootstrap --variant=minbase bookworm "$bare.tmp" "$mirror" > "$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; exit 1; }
  # The sources a Debian 12 install has: the release, its updates, security.
  cat > "$bare.tmp/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
EOF
  touch "$bare.tmp/.made"
  rm -rf "$bare"
  mv "$bare.tmp" "$bare"
fi

commit=$(git -C "$repository" rev-parse HEAD)
[ -z "$(git -C "$repository" status --porcelain --untracked-files=no)" ] ||
  echo "test-fresh: the clone is of commit ${commit:0:12}; changes not committed are left out"

root=""
# Every mount of the root, undone whatever happened; a program still running
# in it (a wine server) is ended first: it was started here.
tear_down() {
  [ -n "$root" ] || return 0
  for process in /proc/[0-9]*; do
    [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ] && kill -9 "${process#/proc/}" 2>/dev/null
  done
  sleep 1
  for mounted in var/cache/apt/archives dev/pts dev sys proc; do
    mountpoint -q "$root/$mounted" && umount -R -l "$root/$mounted"
  done
  root=""
}
trap tear_down EXIT
trap 'exit 130' INT TERM

failures=0
fail() { echo "FAILED ($1): $2"; failures=$((failures + 1)); }

# One newcomer: root, or the user "player" with sudo.
newcomer() {
  local person=$1 home sudo="" as
  echo
  echo "==== A newcomer as $person ===="
  root=$work/$person
  rm -rf "$root"
  cp -a "$bare" "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # An installed system knows its own name (sudo asks for it).
  grep -q "[[:space:]]$(hostname)\$" "$root/etc/hosts" 2>/dev/null || echo "127.0.1.1 $(hostname)" >> "$root/etc/hosts"
  # A machine whose way out passes a proxy with a certificate of its own
  # (NODE_EXTRA_CA_CERTS) hands that to the root, as its resolver: npm ci
  # reaches the registry from inside as it does from outside.
  if [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f "$NODE_EXTRA_CA_CERTS" ]; then
    mkdir -p "$root/etc/ssl"
    cp "$NODE_EXTRA_CA_CERTS" "$root/etc/ssl/this-machines-ca.crt"
    echo "NODE_EXTRA_CA_CERTS=/etc/ssl/this-machines-ca.crt" >> "$root/etc/environment"
  fi
  # The packages downloaded before, each newcomer with a folder of their own
  # (two at once would wait on each other's lock); what they download joins
  # the others after.
  mkdir -p "$work/apt-archives/$person/partial"
  find "$work/apt-archives" -maxdepth 1 -name '*.deb' -exec ln -f -t "$work/apt-archives/$person" {} +
  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys"
  mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev"
  mount --bind "$work/apt-archives/$person" "$root/var/cache/apt/archives"
  git -C "$repository" bundle create "$root/tmp/bluedot.bundle" HEAD 2>/dev/null
  chmod 644 "$root/tmp/bluedot.bundle"
  if [ "$person" = root ]; then
    home=/root
    as=(su -)
  else
    home=/home/player
    sudo="sudo "
    # A user with sudo, as the installer makes one (no password asked here,
    # where nobody is there to type it).
    chroot "$root" apt-get update -qq && chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq sudo >/dev/null
    chroot "$root" useradd -m -s /bin/bash -G sudo player
    echo 'player ALL=(ALL) NOPASSWD: ALL' > "$root/etc/sudoers.d/player"
    as=(su - player)
  fi
  local left=$((minutes * 60 - ($(date +%s) - session_started)))
  # In the newcomer's login shell, as the README says.
  run() { timeout -k 10 "$left" chroot "$root" "${as[@]}" -c "$1"; }
  local log=$root$home

  # The README: the one-time tools a minimal system lacks, then the clone.
  run "${sudo}apt-get update -qq && ${sudo}env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq make git >/dev/null" ||
    { fail "$person" "installing make and git"; return; }
  run "git clone -q /tmp/bluedot.bundle bluedot" >/dev/null 2>&1 || { fail "$person" "git clone"; return; }

  # Told not to install, make play says what to run and stops.
  run "cd bluedot && BLUEDOT_NO_INSTALL=1 make play </dev/null" > "$log/no-install.log" 2>&1 &&
    fail "$person" "make play with BLUEDOT_NO_INSTALL=1 went on without g++ and cmake"
  grep -qx "  ${sudo}apt-get update && ${sudo}apt-get install -y g++ cmake" "$log/no-install.log" ||
    fail "$person" "BLUEDOT_NO_INSTALL=1 did not give the command: $(cat "$log/no-install.log")"

  # The first room, and quit: three keys for the title's pages, a new game,
  # a name, a title, a look, quit.
  local failed_before=$failures answers='\n\n\nn\nSam\nbrave\nlook\nquit\n'
  for time in first second; do
    run "cd bluedot && printf '$answers' | make play" > "$log/play-$time.log" 2>&1 ||
      fail "$person" "make play ($time time) ended with status $?"
    local shown
    shown=$(sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$log/play-$time.log")
    grep -q "Outside Speaksville Mall" <<< "$shown" || fail "$person" "make play ($time time) showed no first room"
    grep -q "Thanks for playing" <<< "$shown" || fail "$person" "make play ($time time) did not quit"
    if [ $time = first ]; then
      grep -q "^Installing to build the game: .*g++.*cmake" "$log/play-$time.log" ||
        fail "$person" "make play did not say what it installs"
    else
      grep -q "^Installing" "$log/play-$time.log" && fail "$person" "make play installed again with everything there"
    fi
  done
  [ "$failures" = "$failed_before" ] &&
    echo "make play: $(grep '^Installing' "$log/play-first.log"); the first room shown, then the goodbye; the second time nothing installed"

  [ "${FRESH_TEST:-1}" = 0 ] && return
  local test_started
  test_started=$(date +%s)
  if run "cd bluedot && make test" > "$log/test.log" 2>&1; then
    echo "make test passed in $((($(date +%s) - test_started) / 60)) min"
  else
    fail "$person" "make test ended with status $? (the log: $log/test.log)"
    tail -40 "$log/test.log"
  fi
  grep "^Installing" "$log/test.log"
  # What was skipped, and why; what ran.
  grep "^Skipped " "$log/test.log" | sort -u
  sed -n '/^The suites of make test:/,$p' "$log/test.log"
  grep -q "^  .*: FAILED" "$log/test.log" && fail "$person" "a suite failed"
  grep -q "^  .* left out" "$log/test.log" && fail "$person" "a suite was left out on a machine that had installed its tools"
  # As root a read-only folder stops nobody: that one test is skipped, and said.
  local skipped
  skipped=$(grep "^Skipped " "$log/test.log" | grep -v "AReadOnlyFolderKeepsTheEarlierSave: running as a user whom a read-only folder does not stop")
  [ -z "$skipped" ] || fail "$person" "tests skipped that should have run: $skipped"
  if [ "$person" != root ] && grep -q "^Skipped .*AReadOnlyFolder" "$log/test.log"; then
    fail "$person" "the read-only folder was skipped for a user it stops"
  fi
  grep -q "(Skipped)" "$log/test.log" && ! grep -q "^Skipped " "$log/test.log" &&
    fail "$person" "a test was skipped and nothing said why"
}

for person in root player; do
  case $who in both) ;; root) [ $person = root ] || continue ;; user) [ $person = player ] || continue ;; esac
  session_started=$(date +%s)
  newcomer "$person"
  find "$work/apt-archives/$person" -maxdepth 1 -name '*.deb' -exec ln -f -t "$work/apt-archives" {} +
  echo "The newcomer as $person took $((($(date +%s) - session_started) / 60)) min $((($(date +%s) - session_started) % 60)) s"
  tear_down
done
echo
echo "test-fresh: $failures failures, $((($(date +%s) - started) / 60)) min in all"
[ "$failures" = 0 ]
