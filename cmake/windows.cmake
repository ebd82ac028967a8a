# The Windows console front end (src/windows) and bluedot.exe, cross-compiled
# with MinGW-w64; with wine at hand, CTest runs the core's tests, the tests of
# the Windows files and console as built for Windows, and the real program in
# a real console (wine in tmux).

# One executable that needs nothing beside it: the C++ runtime linked in.
add_link_options(-static)

bluedot_folder(windows src/windows/console_keys.cpp src/windows/console_screen.cpp
               src/windows/windows_console.cpp src/windows/windows_files.cpp src/windows/windows_text.cpp)

# The icon, the version information and the manifest, compiled with the
# game's version into a resource object of its own (windres takes none of
# the compiler's warning options).
set(BLUEDOT_WINDOWS_DIR ${PROJECT_SOURCE_DIR}/src/windows)
string(REPLACE "," "." BLUEDOT_VERSION_DOTS "${BLUEDOT_VERSION_NUMBERS}")
set(BLUEDOT_MANIFEST ${CMAKE_BINARY_DIR}/bluedot.manifest)
configure_file(${BLUEDOT_WINDOWS_DIR}/bluedot.manifest ${BLUEDOT_MANIFEST} @ONLY)
configure_file(${BLUEDOT_WINDOWS_DIR}/bluedot.rc.in ${CMAKE_BINARY_DIR}/bluedot.rc @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/bluedot_resources.o
                   COMMAND ${CMAKE_RC_COMPILER} -O coff -i ${CMAKE_BINARY_DIR}/bluedot.rc
                           -o ${CMAKE_BINARY_DIR}/bluedot_resources.o
                   DEPENDS ${CMAKE_BINARY_DIR}/bluedot.rc ${BLUEDOT_MANIFEST} ${BLUEDOT_WINDOWS_DIR}/bluedot.ico
                   VERBATIM)

add_executable(bluedot src/windows/main.cpp ${CMAKE_BINARY_DIR}/bluedot_resources.o)
target_link_libraries(bluedot PRIVATE bluedot_windows)
bluedot_own(bluedot)
# wmain: the command line in UTF-16, whatever the code page. No time in the
# header: the same sources link to the same bytes.
target_link_options(bluedot PRIVATE -s -municode -Wl,--no-insert-timestamp)
set_target_properties(bluedot PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

if(NOT BLUEDOT_TESTS)
  return()
endif()
enable_testing()
include(GoogleTest)
include(${PROJECT_SOURCE_DIR}/tests/tests.cmake)

# GoogleTest built from Debian's sources with the same compiler; the win32
# thread model has no std::mutex, which it takes only for a Notification.
set(BLUEDOT_GTEST_WIN32 -include ${PROJECT_SOURCE_DIR}/tests/windows/gtest_notification.hpp)
set(BLUEDOT_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(NOT EXISTS ${BLUEDOT_GTEST_SOURCE}/CMakeLists.txt)
  bluedot_left_out("No GoogleTest sources in ${BLUEDOT_GTEST_SOURCE} (libgtest-dev): the Windows tests are not built")
  return()
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${BLUEDOT_GTEST_SOURCE} googletest EXCLUDE_FROM_ALL)
# Its own warnings are for its authors to mend: quiet here.
set_property(TARGET gtest gtest_main PROPERTY COMPILE_OPTIONS -w ${BLUEDOT_GTEST_WIN32})

# The game's tests and those of the Windows files and keys.
add_executable(bluedot_tests ${BLUEDOT_GAME_TESTS} ${BLUEDOT_WINDOWS_TESTS} ${BLUEDOT_TEST_SUPPORT})
target_include_directories(bluedot_tests PRIVATE tests/support)
target_link_libraries(bluedot_tests PRIVATE bluedot_windows bluedot_doubles gtest gtest_main)
target_compile_options(bluedot_tests PRIVATE ${BLUEDOT_GTEST_WIN32})
bluedot_own(bluedot_tests)
# The exe's resources, read as Explorer reads them.
target_compile_definitions(bluedot_tests PRIVATE BLUEDOT_EXE_PATH=L"Z:$<TARGET_FILE:bluedot>")
target_link_libraries(bluedot_tests PRIVATE version gdi32)
add_dependencies(bluedot_tests bluedot)

# Starts a program in its console and tells how it left the console.
add_executable(bluedot_console_keeper tests/windows/console_keeper.cpp)
bluedot_own(bluedot_console_keeper)

add_executable(bluedot_soak tests/soak/soak.cpp)
target_link_libraries(bluedot_soak PRIVATE bluedot_turn bluedot_doubles)
bluedot_own(bluedot_soak)

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  bluedot_left_out("No wine: the Windows tests are built but not run")
  return()
endif()
# The first program under wine starts the wine server and its services,
# which would hold that test's output open, and CTest waiting on it, to the
# end of the run: so they are started first, by a test of their own whose
# output goes nowhere. The server stays five minutes after its last program:
# one that ends just as the next test starts drops that test's connection,
# which 10 s made likely on a loaded machine.
find_program(BLUEDOT_WINESERVER NAMES wineserver REQUIRED)
add_test(NAME wine.started
         COMMAND sh -c "\"$0\" -p300 </dev/null >/dev/null 2>&1; \"$1\" cmd /c exit </dev/null >/dev/null 2>&1; exit 0"
                 ${BLUEDOT_WINESERVER} ${BLUEDOT_WINE})
set_tests_properties(wine.started PROPERTIES FIXTURES_SETUP wine
                     ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix;WINEDEBUG=-all")
# The first run makes the wine prefix, which takes a while. Wine writes a
# save's name beyond ASCII to the Linux disk in the locale's encoding, which
# a fresh login (the C locale) has none of: so the tests run in UTF-8.
gtest_discover_tests(bluedot_tests DISCOVERY_TIMEOUT 180 PROPERTIES FIXTURES_REQUIRED wine ENVIRONMENT LC_ALL=C.UTF-8)
# Each transcript case, a test of its own; under wine the source tree is on
# drive Z:.
add_executable(bluedot_transcript tests/transcript_case.cpp ${BLUEDOT_TEST_SUPPORT})
target_include_directories(bluedot_transcript PRIVATE tests/support)
target_link_libraries(bluedot_transcript PRIVATE bluedot_turn bluedot_doubles)
bluedot_own(bluedot_transcript)
bluedot_transcript_tests(bluedot_transcript "" "Z:" FIXTURES_REQUIRED wine)
set(BLUEDOT_SOAK_GAMES 300 CACHE STRING "How many random games the soak test plays")
add_test(NAME Soak.RandomGamesKeepTheirInvariants COMMAND bluedot_soak ${BLUEDOT_SOAK_GAMES} 1)
set_tests_properties(Soak.RandomGamesKeepTheirInvariants PROPERTIES FIXTURES_REQUIRED wine)

# The text of --json is the transcript's, bluedot.exe under wine against
# itself, on fewer seeded scripts than natively (each game starts wine).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME Protocol.JsonTextIsTheTranscript
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/protocol/scripts_match_transcript.py
                   $<TARGET_FILE:bluedot> ${PROJECT_SOURCE_DIR}/docs/WALKTHROUGH.md 200
                   env WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix ${BLUEDOT_WINE})
else()
  bluedot_left_out("No python3: the Windows build's --json is not held to its transcript")
endif()

# The real bluedot.exe in a real console: wine in a tmux session, driven by
# a test program built for this machine.
find_program(BLUEDOT_TMUX tmux)
if(BLUEDOT_TMUX)
  include(ExternalProject)
  ExternalProject_Add(wine_console_tests
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/tests/windows/console
    BINARY_DIR ${CMAKE_BINARY_DIR}/console-tests
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBLUEDOT_SOURCE_DIR=${PROJECT_SOURCE_DIR}
               -DBLUEDOT_EXE=$<TARGET_FILE:bluedot> -DBLUEDOT_KEEPER=$<TARGET_FILE:bluedot_console_keeper>
               -DBLUEDOT_WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix
               -DBLUEDOT_WINE=${BLUEDOT_WINE} -DBLUEDOT_TMUX=${BLUEDOT_TMUX} -DBLUEDOT_WERROR=${BLUEDOT_WERROR}
    BUILD_ALWAYS ON
    INSTALL_COMMAND "")
  add_dependencies(wine_console_tests bluedot bluedot_console_keeper)
  # Its tests join this build's, once it is built.
  set(BLUEDOT_CONSOLE_TESTS ${CMAKE_BINARY_DIR}/console-tests/CTestTestfile.cmake)
  file(WRITE ${CMAKE_BINARY_DIR}/console-tests.cmake
       "if(EXISTS \"${BLUEDOT_CONSOLE_TESTS}\")\n  include(\"${BLUEDOT_CONSOLE_TESTS}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/console-tests.cmake)
else()
  bluedot_left_out("No tmux: the tests of bluedot.exe in a real console are left out")
endif()
