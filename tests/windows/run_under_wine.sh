#!/bin/sh
# Runs a Windows test program under wine for CTest:
#   run_under_wine.sh COMMAND...
# On a heavily loaded machine wine now and then ends a program before it has
# run a line of its own: not one byte written, in a hundredth of a second, or
# only wine's complaint that its server dropped the connection. Every test
# program run here writes a line of its own whether it passes or fails (a
# GoogleTest program its banner, a transcript case its verdict), so a run
# that wrote nothing of its own never reached its test: it is run again, up
# to three runs in all, and each retry is said. A program that wrote
# anything of its own is never run again, whatever its status; one that
# wrote nothing three times fails, even with status 0, since its test was
# never seen to run.
out=$(mktemp) || exit 1
run=1
while :; do
  "$@" > "$out" 2>&1
  status=$?
  if grep -qv '^wine' "$out" || [ "$run" -ge 3 ]; then
    break
  fi
  echo "run_under_wine.sh: run $run ended with status $status before the program wrote anything of its own; it runs once more" >&2
  sed 's/^/run_under_wine.sh: (wine said) /' "$out" >&2
  run=$((run + 1))
done
cat "$out"
if ! grep -qv '^wine' "$out"; then
  echo "run_under_wine.sh: $run runs and not one line from the program; its test never ran" >&2
  [ "$status" -eq 0 ] && status=1
fi
rm -f "$out"
exit "$status"
