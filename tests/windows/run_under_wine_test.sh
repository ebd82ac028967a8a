#!/bin/sh
# The wrapper that runs each Windows test under wine, held to its one rule:
# a run that wrote nothing of its own never reached its test and runs again,
# up to three runs; a run that wrote a line of its own stands as it is.
# Each case is a fake program that writes, on each of its runs in turn,
# what its script says ("-" for nothing, "wine: ..." for wine's own line)
# and ends with the status given.
#
#   tests/windows/run_under_wine_test.sh SOURCE_FOLDER WORK_FOLDER
wrapper=$1/tests/windows/run_under_wine.sh
work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0

# One case: NAME, the runs ("text:status" each, in order), then the status
# and the number of runs the wrapper must end with, and a word its output
# must hold ("" for none).
check() {
  name=$1 runs=$2 want_status=$3 want_runs=$4 want_word=$5
  fake=$work/$name.sh
  : > "$work/$name.count"
  cat > "$fake" <<FAKE
#!/bin/sh
echo x >> "$work/$name.count"
n=\$(wc -l < "$work/$name.count")
run=\$(echo "$runs" | tr ' ' '\n' | sed -n "\${n}p")
[ -n "\$run" ] || run=-:0
text=\${run%:*}
[ "\$text" = - ] || echo "\$text" | tr _ ' '
exit \${run##*:}
FAKE
  out=$(sh "$wrapper" sh "$fake" 2>&1)
  status=$?
  ran=$(wc -l < "$work/$name.count" | tr -d ' ')
  if [ "$status" != "$want_status" ] || [ "$ran" != "$want_runs" ]; then
    echo "FAILED ($name): status $status after $ran runs, wanted $want_status after $want_runs"
    echo "$out" | sed 's/^/  /'
    failures=$((failures + 1))
  elif [ -n "$want_word" ] && ! echo "$out" | grep -q "$want_word"; then
    echo "FAILED ($name): no \"$want_word\" in:"
    echo "$out" | sed 's/^/  /'
    failures=$((failures + 1))
  fi
}

#     name                      runs                          status runs word
check passes_first_time         "case_as_expected:0"          0      1    "case as expected"
check fails_by_itself           "diff_of_the_case:1"          1      1    "diff of the case"
check silent_pass_then_verdict  "-:0 case_as_expected:0"      0      2    "runs once more"
check wine_line_then_verdict    "wine:_recvmsg_reset:1 ok:0"  0      2    "(wine said) wine: recvmsg reset"
check silent_then_a_real_fault  "-:139 diff_of_the_case:1"    1      2    "diff of the case"
check never_a_line_of_its_own   "-:0 -:0 -:0 ok:0"            1      3    "its test never ran"
check only_wine_lines           "wine:_a:5 wine:_b:5 wine:_c:5" 5    3    "its test never ran"

[ "$failures" -eq 0 ] && echo "run_under_wine.sh: every case as expected"
exit "$failures"
