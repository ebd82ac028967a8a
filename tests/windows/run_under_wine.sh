#!/bin/sh
# Runs a Windows test program under wine for CTest:
#   run_under_wine.sh COMMAND...
# On a heavily loaded machine wine now and then ends a program before it has
# run a line of its own: not one byte written, in a hundredth of a second, or
# only wine's complaint that its server dropped the connection. A GoogleTest
# program always writes its banner first, so a run that wrote nothing of its
# own never reached a test; it is run once more, and that is said. A program
# that fails by itself writes something, and is never run again.
out=$(mktemp) || exit 1
"$@" > "$out" 2>&1
status=$?
if ! grep -qv '^wine' "$out"; then
  rm -f "$out"
  echo "run_under_wine.sh: wine ended the program before it wrote anything of its own (status $status); it runs once more" >&2
  exec "$@"
fi
cat "$out"
rm -f "$out"
exit "$status"
