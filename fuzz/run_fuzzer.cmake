# One fuzz target for SECONDS from the seeds in CORPUS (and what earlier runs
# kept in KEPT): no finding passes, with libFuzzer's final figures shown; a
# finding (a crash, a sanitizer report, a broken invariant) fails, with the
# end of the log shown and the input left in FINDINGS.
#   cmake -DFUZZER=... -DSECONDS=60 -DCORPUS=... -DKEPT=... -DFINDINGS=... -DLOG=... -P run_fuzzer.cmake
get_filename_component(target ${FUZZER} NAME)
file(MAKE_DIRECTORY ${KEPT} ${FINDINGS})
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix=${FINDINGS}/${target}- ${KEPT} ${CORPUS}
  OUTPUT_FILE ${LOG} ERROR_FILE ${LOG}
  RESULT_VARIABLE result)
file(STRINGS ${LOG} lines)
if(NOT result EQUAL 0)
  list(LENGTH lines count)
  math(EXPR from "${count} - 60")
  if(from LESS 0)
    set(from 0)
  endif()
  list(SUBLIST lines ${from} -1 tail)
  list(JOIN tail "\n" tail)
  message(FATAL_ERROR "${target}: FINDING (the input is in ${FINDINGS}/, the log in ${LOG})\n${tail}")
endif()
list(FILTER lines INCLUDE REGEX "^stat::")
list(JOIN lines "\n" stats)
message(STATUS "${target}: no finding in ${SECONDS} s\n${stats}")
