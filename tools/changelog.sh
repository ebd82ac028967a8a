#!/bin/sh
# Writes CHANGELOG.md from the project's history: each day's changes, newest
# first, one line a change (merges left out: their changes are listed
# themselves). Run it before a release and commit what it writes.
#
#   tools/changelog.sh [OUTPUT]      (CHANGELOG.md)
set -eu
cd "$(dirname "$0")/.."
out=${1:-CHANGELOG.md}
version=$(sed -n 's/.*kVersion = "\([^"]*\)".*/\1/p' src/core/credits.hpp)
{
  echo "# Changes to Blue Dot Markdown"
  echo
  echo "The version is $version (\`bluedot --version\`). Newest first, from the"
  echo "project's history."
  git log --no-merges --date=short --format='%ad %s' | awk '
    { day = $1; sub(/^[^ ]+ /, "") }
    day != last { printf "\n## %s\n\n", day; last = day }
    { printf "- %s\n", $0 }'
} > "$out"
