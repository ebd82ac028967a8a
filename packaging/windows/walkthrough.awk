# The walkthrough as plain text for the Windows zip, where Notepad folds
# nothing: each hint after its own heading and a run of blank lines, so the
# next one is off the screen while you read one, and the solution last,
# after a warning. Reads docs/WALKTHROUGH.md; the zip gets CR LF later.
#
#   awk -f walkthrough.awk docs/WALKTHROUGH.md > WALKTHROUGH.txt

function gap(lines) { while (lines-- > 0) print "" }
# A line of the Markdown as text: what is to be typed in quotes.
function plain(line) { gsub(/`/, "\"", line); return line }

BEGIN {
  print "BLUE DOT MARKDOWN: HINTS AND THE SOLUTION"
  print ""
  print "Stuck in Speaksville Mall? First come hints, three for each step of the"
  print "puzzle, from a gentle nudge to the plain answer. Each hint stands after"
  print "its own heading and a run of blank lines: read one, play on, and scroll"
  print "down to the next only if you need it. The whole solution comes last,"
  print "after a warning, as the commands to type."
}
# The Markdown's own title and introduction: replaced by the above.
/^# / { intro = 1; next }
intro && /^## / { intro = 0 }
intro { next }
/^<!--/ { next }
/^<\/details>/ { next }
/^## Hints/ { gap(3); print "HINTS"; next }
/^### / { question = substr($0, 5); gap(3); print "STEP: " question; print "(the hints follow, one at a time)"; next }
/^<details><summary>/ {
  hint = $0
  sub(/^<details><summary>/, "", hint)
  sub(/<\/summary>.*/, "", hint)
  gap(24)
  print question " " hint ":"
  next
}
/^## The solution/ {
  gap(30)
  print "WARNING: THE WHOLE SOLUTION FOLLOWS, EVERY STEP OF IT."
  print "Stop here unless you want the game played for you."
  gap(30)
  print "THE SOLUTION"
  next
}
/^```/ { code = !code; next }
code { print "    " $0; next }
{ print plain($0) }
