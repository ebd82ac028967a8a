#!/bin/sh
# Every file of the source that its README and walkthrough name, in code marks
# (`docs/WALKTHROUGH.md`, `LICENSE`), is there: what a build makes
# (build*/, dist/), what a package or an install puts elsewhere (/usr/...,
# share/, bin/) and what the zips hold (*.txt beside their programs) aside.
#
#   tests/documents_name_what_exists.sh SOURCE_FOLDER
cd "$1" || exit 2
failures=0
for document in README.md docs/WALKTHROUGH.md; do
  for named in $(grep -o '`[A-Za-z0-9_.-]*[/.][A-Za-z0-9_./-]*`' "$document" | tr -d '`' | sort -u); do
    case $named in
      build* | dist/* | /* | application/* | share/* | bin/* | *.txt | *.sav | *.deb | *.zip | *.html | *.tar.gz | .*) continue ;;
      *.md | *.sh | *.json | *.js | *.cpp | *.hpp | *.cmake | */*) ;;
      *) continue ;;
    esac
    [ -e "$named" ] || { echo "$document names $named, which is not there"; failures=$((failures + 1)); }
  done
done

[ "$failures" = 0 ]
