# Which tests each build runs, written once for the native, Windows and
# browser builds. The game's own tests run on every build; each system's
# file and console tests only on that system.

set(BLUEDOT_TESTS_DIR ${PROJECT_SOURCE_DIR}/tests)

# The game's tests: every *_test.cpp below tests/ but the folders of one
# system (and the real program's, in pty/ and windows/console/).
file(GLOB_RECURSE BLUEDOT_GAME_TESTS CONFIGURE_DEPENDS ${BLUEDOT_TESTS_DIR}/*_test.cpp)
list(FILTER BLUEDOT_GAME_TESTS EXCLUDE REGEX "/tests/(pty|posix|windows|web|protocol)/")
# The game for programs, on the native builds' own test program.
file(GLOB BLUEDOT_PROTOCOL_TESTS CONFIGURE_DEPENDS ${BLUEDOT_TESTS_DIR}/protocol/*_test.cpp)
file(GLOB BLUEDOT_POSIX_TESTS CONFIGURE_DEPENDS ${BLUEDOT_TESTS_DIR}/posix/*_test.cpp)
file(GLOB BLUEDOT_WINDOWS_TESTS CONFIGURE_DEPENDS ${BLUEDOT_TESTS_DIR}/windows/*_test.cpp)
# The browser's files, under node.
file(GLOB BLUEDOT_BROWSER_FILES_TESTS CONFIGURE_DEPENDS ${BLUEDOT_TESTS_DIR}/web/*_test.cpp)
# The real program on a pseudo-terminal.
file(GLOB BLUEDOT_PTY_TESTS CONFIGURE_DEPENDS ${BLUEDOT_TESTS_DIR}/pty/*_test.cpp)
file(GLOB BLUEDOT_PTY_SUPPORT CONFIGURE_DEPENDS ${BLUEDOT_TESTS_DIR}/pty/support/*.cpp)
# The page in a real browser.
file(GLOB BLUEDOT_BROWSER_TESTS CONFIGURE_DEPENDS ${BLUEDOT_TESTS_DIR}/web/*.test.js)
# The stand-ins for the game's seams: a console with the player's keys given
# in advance, files in memory, a die with its throws given (a header). For
# the tests, the soak, the fuzzers and the bench; no shipped program links
# them.
set(BLUEDOT_DOUBLES ${BLUEDOT_TESTS_DIR}/support/scripted_console.cpp)
add_library(bluedot_doubles STATIC ${BLUEDOT_DOUBLES})
target_include_directories(bluedot_doubles PUBLIC ${BLUEDOT_TESTS_DIR}/support)
target_link_libraries(bluedot_doubles PUBLIC bluedot_core)
bluedot_own(bluedot_doubles)
# The transcript runner and the fixtures the tests share.
file(GLOB BLUEDOT_TEST_SUPPORT CONFIGURE_DEPENDS ${BLUEDOT_TESTS_DIR}/support/*.cpp)
list(REMOVE_ITEM BLUEDOT_TEST_SUPPORT ${BLUEDOT_DOUBLES})
# The transcript cases: every .txt below tests/transcripts but the files the
# cases read (their fixtures).
file(GLOB_RECURSE BLUEDOT_TRANSCRIPTS CONFIGURE_DEPENDS ${BLUEDOT_TESTS_DIR}/transcripts/*.txt)
list(FILTER BLUEDOT_TRANSCRIPTS EXCLUDE REGEX "/fixtures/")

# Each transcript case as a test of its own, played by `runner` (a program
# that takes the case's path): named `prefix`transcript.<folder>.<name>, from
# the case's place below tests/transcripts. `path_prefix` goes before each
# path, for a runner that sees the source tree elsewhere (wine's Z:). Any
# further arguments are properties of every one of these tests.
function(bluedot_transcript_tests runner prefix path_prefix)
  foreach(case ${BLUEDOT_TRANSCRIPTS})
    file(RELATIVE_PATH name ${BLUEDOT_TESTS_DIR}/transcripts ${case})
    string(REGEX REPLACE "\\.txt$" "" name "${name}")
    string(REPLACE "/" "." name "${name}")
    add_test(NAME ${prefix}transcript.${name} COMMAND ${runner} ${path_prefix}${case})
    if(ARGN)
      set_tests_properties(${prefix}transcript.${name} PROPERTIES ${ARGN})
    endif()
  endforeach()
endfunction()

# A suite that cannot be built here for want of a tool: left out with a
# line that says so, but with CI set in the environment that fails the
# build, so a run with tests missing never passes for a whole one.
function(bluedot_left_out why)
  if(DEFINED ENV{CI})
    message(FATAL_ERROR "${why} (CI is set: every suite must run)")
  endif()
  message(STATUS "${why}")
endfunction()
