#!/bin/sh
# Says why each test that CTest ran in BUILD_FOLDER was skipped: CTest shows
# only "(Skipped)", and the reason the test gave is in its log.
#
#   tools/skipped.sh BUILD_FOLDER
log=$1/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Testing: / { name = $3 }
  /: Skipped$/ { reason = ""; if ((getline line) > 0 && line !~ /^\[  SKIPPED \]/) reason = line
                 printf "Skipped %s: %s\n", name, (reason == "" ? "no reason given" : reason) }
' "$log"
