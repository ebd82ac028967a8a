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
# The transcript runner and the fixtures the tests share.
file(GLOB BLUEDOT_TEST_SUPPORT CONFIGURE_DEPENDS ${BLUEDOT_TESTS_DIR}/support/*.cpp)

# A suite that cannot be built here for want of a tool: left out with a
# line that says so, but with CI set in the environment that fails the
# build, so a run with tests missing never passes for a whole one.
function(bluedot_left_out why)
  if(DEFINED ENV{CI})
    message(FATAL_ERROR "${why} (CI is set: every suite must run)")
  endif()
  message(STATUS "${why}")
endfunction()
