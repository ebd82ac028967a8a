#!/usr/bin/env bash
# The Windows zip's texts read as a player reads them, in Notepad: plain text
# with CR LF, no Markdown or HTML marks, nothing of a developer's machine
# (make, apt-get, .md files), every file they name there beside them, the
# commands a Windows player types, and the walkthrough's hints spaced apart
# with its whole solution last, after a warning.
#
#   windows_texts.sh FOLDER SOURCE_FOLDER
# FOLDER holds the zip's files (or those packaging/windows/texts.sh wrote,
# with no bluedot.exe: then the exe is taken as there).
set -uo pipefail
folder=$1
source=$2
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# The changelog is the history's own words: only its line ends are held.
for text in README.txt WALKTHROUGH.txt CHANGELOG.txt; do
  file=$folder/$text
  [ -f "$file" ] || { fail "no $text"; continue; }
  [ "$(grep -c $'\r$' "$file")" = "$(wc -l < "$file")" ] || fail "$text has lines without CR LF"
  [ -z "$(tail -c 2 "$file" | tr -d '\r\n')" ] || fail "$text does not end with CR LF"
  body=$(tr -d '\r' < "$file")
  # The marks of Markdown and HTML, each as Notepad would show it.
  [ "$text" = CHANGELOG.txt ] && continue
  while IFS=$'\t' read -r pattern what; do
    hit=$(grep -nE -- "$pattern" <<< "$body" | head -1)
    [ -z "$hit" ] || fail "$text has $what: $hit"
  done <<'MARKS'
`	a code mark
^#	a heading mark
^(===+|---+)$	an underlined heading
\*\*|__	bold marks
\]\(	a link
<[a-zA-Z/!]	an HTML tag or comment
^ *\|.*\|$	a table row
&[a-z]+;	an HTML entity
MARKS
  # Nothing of the source's builds, which a player of the zip does not have.
  hit=$(grep -nE '\bmake (play|test|web|windows|dist|package|install)\b|apt-get|sudo|\.md\b|build-windows|/usr/' <<< "$body" | head -1)
  [ -z "$hit" ] || fail "$text speaks of what the zip does not have: $hit"
  # Every file it names is in the zip (game.txt is the player's own, made
  # by --transcript; NAME.sav by save).
  for named in $(grep -oE '\b[A-Za-z]+\.(txt|exe)\b' <<< "$body" | sort -u); do
    case $named in game.txt) continue ;; esac
    [ -f "$folder/$named" ] || [ "$named" = bluedot.exe ] || fail "$text names $named, which the zip does not hold"
  done
done

readme=$(tr -d '\r' < "$folder/README.txt")
# How to start, as a Windows player does it: a double click, cmd, PowerShell.
grep -qi 'double-click bluedot.exe' <<< "$readme" || fail "README.txt does not say to double-click bluedot.exe"
grep -qx ' *bluedot' <<< "$readme" || fail "README.txt gives no line to type in cmd: bluedot"
grep -qxF '        .\bluedot' <<< "$readme" || fail "README.txt gives no line to type in PowerShell: .\\bluedot"
for needed in 'cmd' 'PowerShell' '80 columns' 'folder of bluedot.exe' 'Load save file from disk' \
              'Download save file' 'bluedot --version' 'bluedot --transcript' 'MIT licence' 'LICENSE.txt'; do
  grep -qF "$needed" <<< "$readme" || fail "README.txt does not say: $needed"
done
version=$(sed -n 's/.*kVersion = "\([^"]*\)".*/\1/p' "$source/src/core/credits.hpp")
head -1 <<< "$readme" | grep -qF " $version" || fail "README.txt's first line has no version $version"
grep -q '@[A-Z_]*@' <<< "$readme" && fail "README.txt has a placeholder left: $(grep -o '@[A-Z_]*@' <<< "$readme" | head -1)"

walkthrough=$(tr -d '\r' < "$folder/WALKTHROUGH.txt")
# Each hint after a run of blank lines at least a Notepad window high (a
# window of about 20 lines shows one hint and not the next); the solution's
# warning after the last hint, and the solution after the warning, far down.
awk -v need=20 '
  /^$/ { blank++; next }
  / Hint [0-9]+:$/ { hints++; if (blank < need) { printf "hint %d (%s) has %d blank lines before it\n", hints, $0, blank; bad = 1 }
                     if (warned) { print "a hint after the warning"; bad = 1 } }
  /^WARNING/ { warned = NR; if (blank < need) { print "the warning has " blank " blank lines before it"; bad = 1 } }
  /^THE SOLUTION$/ { solution = NR; if (!warned || blank < need) { print "the solution is not after a warning and a run of blank lines"; bad = 1 } }
  { blank = 0 }
  END { if (hints == 0) print "no hints"; if (!solution) print "no solution"; exit bad || hints == 0 || !solution }
' <<< "$walkthrough" > "${TMPDIR:-/tmp}/walkthrough.$$" || fail "WALKTHROUGH.txt: $(cat "${TMPDIR:-/tmp}/walkthrough.$$")"
rm -f "${TMPDIR:-/tmp}/walkthrough.$$"
hints_md=$(grep -c '^<details><summary>Hint' "$source/docs/WALKTHROUGH.md")
hints_txt=$(grep -c ' Hint [0-9]*:$' <<< "$walkthrough")
[ "$hints_md" = "$hints_txt" ] || fail "WALKTHROUGH.txt has $hints_txt hints, the walkthrough $hints_md"
# The solution's commands, all of them, in order: those of the fenced blocks
# between the walkthrough's markers.
expected=$(sed -n '/^<!-- solution begins/,/^<!-- solution ends/p' "$source/docs/WALKTHROUGH.md" |
           awk '/^```/ { code = !code; next } code')
shown=$(sed -n '/^THE SOLUTION$/,$p' <<< "$walkthrough" | sed -n 's/^    //p')
[ -n "$expected" ] && [ "$shown" = "$expected" ] || fail "WALKTHROUGH.txt's solution is not the walkthrough's commands"

[ "$failures" = 0 ] && echo "The Windows zip's texts read as plain text, with CR LF"
[ "$failures" = 0 ]
