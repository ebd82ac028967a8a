#!/usr/bin/env bash
# Every build plays the same seeded scripts to the same bytes: the terminal
# build, the core under node and bluedot.exe under wine each play every
# script of tests/cross/scripts (and the solution of docs/WALKTHROUGH.md)
# with its input from a file, and what each showed, how each ended and every
# file each left (the saves) must be the same, byte for byte.
#
#   same_bytes.sh WORK_FOLDER BUILD=PROGRAM...
#
# BUILD is "terminal" (build/bluedot), "node" (the node player's .js, run
# by $NODE) or "windows" (bluedot.exe, run by $WINE in $WINEPREFIX). Builds
# whose program is missing are left out, and said so; with fewer than two
# there is nothing to hold against anything.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
work=$1
shift
NODE=${NODE:-node}
WINE=${WINE:-wine}

builds=()
declare -A program
for build in "$@"; do
  name=${build%%=*}
  path=${build#*=}
  case $name in
    terminal | node | windows) ;;
    *) echo "same_bytes.sh: no build called '$name'" >&2; exit 2 ;;
  esac
  if [ -e "$path" ]; then
    builds+=("$name")
    program[$name]=$(cd "$(dirname "$path")" && pwd)/$(basename "$path")
  else
    echo "The $name build is left out: no $path"
  fi
done
if [ ${#builds[@]} -lt 2 ]; then
  echo "Fewer than two builds to compare: nothing to hold against anything"
  exit 0
fi

rm -rf "$work"
mkdir -p "$work/scripts" "$work/inputs"
work=$(cd "$work" && pwd)
cp "$here"/scripts/*.txt "$work/scripts/"

# The walkthrough's solution as a script: the commands of the fenced blocks
# between its two markers, after the start-up answers, with the seed the
# opening marker names and two more.
walkthrough=$source_dir/docs/WALKTHROUGH.md
seed=$(LC_ALL=C sed -n 's/^<!-- solution begins.*--seed \([0-9][0-9]*\).*/\1/p' "$walkthrough")
if [ -z "$seed" ]; then
  echo "no seed in the solution's opening marker in $walkthrough" >&2
  exit 1
fi
{
  echo "seeds $seed 1 99"
  echo "--- game"
  printf '\n\n\nn\nSam\ncool\n'
  LC_ALL=C awk '/^<!-- solution begins/ { solution = 1 } /^<!-- solution ends/ { solution = 0 }
       solution && /^```/ { inside = !inside; next } solution && inside' "$walkthrough"
} > "$work/scripts/walkthrough.txt"

# A script: comment lines, a line "seeds N...", then each game's input after
# a line "--- game"; the games of a script play one after the other in one
# folder, so a later one loads what an earlier one saved.
split_games() {
  local script=$1 case_name
  case_name=$(basename "$script" .txt)
  LC_ALL=C awk -v out="$work/inputs/$case_name" '
    /^--- game$/ { game++; file = out "." game; printf "" > file; next }
    game { print > file }' "$script"
}

# One game of one build: its input from a file, its output to one.
play() {
  local build=$1 seed=$2 input=$3
  case $build in
    terminal) timeout 120 "${program[terminal]}" --seed "$seed" ;;
    node) timeout 120 "$NODE" --no-experimental-fetch "${program[node]}" --seed "$seed" ;;
    # Wine writes a file's name on the Unix side in the locale's encoding:
    # in UTF-8, the bytes every other build writes.
    windows) LC_ALL=C.UTF-8 WINEDEBUG=-all timeout 120 "$WINE" "${program[windows]}" --seed "$seed" ;;
  esac < "$input"
}

if [[ " ${builds[*]} " == *" windows "* ]]; then
  # The wine server and its services start on their own, so that no game
  # run holds them. The server stays five minutes after its last program: a
  # server that ends just as the next game starts drops that game's
  # connection ("wine client error: recvmsg: Connection reset by peer"),
  # which a loaded machine's gaps between games made likely with 10 s.
  WINEDEBUG=-all wineserver -p300 < /dev/null > /dev/null 2>&1
  WINEDEBUG=-all "$WINE" cmd /c exit < /dev/null > /dev/null 2>&1
fi

# Whether a program's error output holds a line of its own, not wine's.
wrote_its_own() { grep -qv '^wine' "$1"; }

declare -A contact=([terminal]="(see README.md)" [node]="(see How to play)" [windows]="(see README.txt)")
for build in "${!contact[@]}"; do contact[$build]="Blue Dot Markdown team ${contact[$build]}"; done
games=0
for script in "$work"/scripts/*.txt; do
  case_name=$(basename "$script" .txt)
  split_games "$script"
  seeds=$(sed -n 's/^seeds //p' "$script")
  inputs=("$work/inputs/$case_name".*)
  if [ -z "$seeds" ] || [ ! -e "${inputs[0]}" ]; then
    echo "$script: no seeds line or no game" >&2
    exit 1
  fi
  for seed in $seeds; do
    for build in "${builds[@]}"; do
      played=$work/$build/$case_name-$seed
      mkdir -p "$played/folder"
      for ((game = 1; game <= ${#inputs[@]}; ++game)); do
        for try in 1 2; do
          (cd "$played/folder" && play "$build" "$seed" "$work/inputs/$case_name.$game") \
            > "$played/game$game.shown" 2> "$played/game$game.errors"
          echo "$?" > "$played/game$game.status"
          # Each build names its own documents where the terminal names its README.
          sed -i "s/${contact[$build]}/Blue Dot Markdown team (see its documents)/" "$played/game$game.shown"
          # Every game shows its title first. On a heavily loaded machine wine
          # now and then ends a program before it has run a line of its own,
          # writing nothing at all or only wine's own complaint: that one game
          # is played once more.
          if [ "$build" != windows ] || [ -s "$played/game$game.shown" ] || wrote_its_own "$played/game$game.errors"; then break; fi
          [ "$try" = 1 ] && echo "wine ended $case_name-$seed game $game before it wrote anything of its own (status $(cat "$played/game$game.status")); it plays once more"
        done
      done
    done
    games=$((games + ${#inputs[@]}))
  done
done

# A game that ended other than by its own end is a fault of every build.
status=0
for file in "$work/${builds[0]}"/*/game*.status; do
  if [ "$(cat "$file")" != 0 ]; then
    echo "FAULT: ${file#"$work"/} ended with status $(cat "$file"): $(head -c 300 "${file%.status}.errors")"
    status=1
  fi
done
first=${builds[0]}
for build in "${builds[@]:1}"; do
  # What a build wrote to its error output is its own (wine's notes, say).
  if ! diff -r -x '*.errors' "$work/$first" "$work/$build" > "$work/$first-$build.diff"; then
    echo "FAULT: the $first and $build builds differ (all of it in $work/$first-$build.diff):"
    head -40 "$work/$first-$build.diff"
    status=1
  fi
done
if [ $status = 0 ]; then
  echo "The same bytes on the ${builds[*]} builds: $games games of $(ls "$work/scripts" | wc -l) scripts"
fi
exit $status
