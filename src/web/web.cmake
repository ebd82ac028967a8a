# The browser build, configured with emscripten's toolchain (`make web`):
# the game in a WebAssembly module under an xterm.js page, assembled in
# <build>/site, and the core's own tests run under node.

set(BLUEDOT_WEB_DIR ${PROJECT_SOURCE_DIR}/src/web)
set(BLUEDOT_SITE ${CMAKE_BINARY_DIR}/site)
set(BLUEDOT_NPM ${CMAKE_BINARY_DIR}/npm)

# Emscripten's JS optimiser, run at every link, looks for acorn in Debian's
# node folder; the machine's own node may not look there.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

# ---- The game's module --------------------------------------------------
# Asyncify lets the game's blocking waits sleep on the page's promises. Its
# stack holds every frame between main() and a wait.
add_executable(bluedot_web ${BLUEDOT_WEB_DIR}/web_main.cpp ${BLUEDOT_WEB_DIR}/web_console.cpp
               ${BLUEDOT_WEB_DIR}/browser_files.cpp)
bluedot_on_folders(bluedot_web web)
target_link_options(bluedot_web PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sMODULARIZE
                    -sEXPORT_NAME=createBluedot -sEXPORT_ES6 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH
                    -sFILESYSTEM=0 -sINCOMING_MODULE_JS_API=page,locateFile,onAbort,quit)
set_target_properties(bluedot_web PROPERTIES OUTPUT_NAME bluedot RUNTIME_OUTPUT_DIRECTORY ${BLUEDOT_SITE})

# The save reader alone, for checking a file the player loads from disk.
add_executable(bluedot_save_check ${BLUEDOT_WEB_DIR}/save_check.cpp ${BLUEDOT_WEB_DIR}/browser_files.cpp
               ${BLUEDOT_WEB_DIR}/page_numbers.cpp)
bluedot_on_folders(bluedot_save_check web)
target_link_options(bluedot_save_check PRIVATE --no-entry -sMODULARIZE -sEXPORT_NAME=createSaveCheck
                    -sEXPORTED_FUNCTIONS=_malloc,_free,_check_save,_check_result,_check_result_length
                    -sEXPORT_ES6 -sENVIRONMENT=web -sFILESYSTEM=0 -sINCOMING_MODULE_JS_API=locateFile)
set_target_properties(bluedot_save_check PROPERTIES OUTPUT_NAME save_check RUNTIME_OUTPUT_DIRECTORY ${BLUEDOT_SITE})

# ---- What the game and the page agree on -------------------------------------
# page_contract.hpp, compiled into a small program run under node, writes the
# page's module numbers.js (and, for the browser files' tests under node, the
# same numbers as a script). Node 20's fetch would take the program's own path
# for an address.
find_program(BLUEDOT_NODE NAMES node nodejs REQUIRED)
add_executable(bluedot_page_numbers ${BLUEDOT_WEB_DIR}/page_numbers.cpp)
bluedot_on_folders(bluedot_page_numbers web)
target_link_options(bluedot_page_numbers PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
set_target_properties(bluedot_page_numbers PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page-numbers)
set(BLUEDOT_NUMBERS_MODULE ${BLUEDOT_SITE}/numbers.js)
set(BLUEDOT_NUMBERS_SCRIPT ${CMAKE_BINARY_DIR}/page_numbers_pre.js)
add_custom_command(OUTPUT ${BLUEDOT_NUMBERS_MODULE} ${BLUEDOT_NUMBERS_SCRIPT}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${BLUEDOT_SITE}
                   COMMAND ${BLUEDOT_NODE} --no-experimental-fetch $<TARGET_FILE:bluedot_page_numbers> ${BLUEDOT_NUMBERS_MODULE}
                   COMMAND ${BLUEDOT_NODE} --no-experimental-fetch $<TARGET_FILE:bluedot_page_numbers> ${BLUEDOT_NUMBERS_SCRIPT} --script
                   DEPENDS bluedot_page_numbers
                   COMMENT "numbers.js: what the game and the page agree on")
add_custom_target(bluedot_page_numbers_files DEPENDS ${BLUEDOT_NUMBERS_MODULE} ${BLUEDOT_NUMBERS_SCRIPT})

# ---- xterm.js (and playwright-core for the tests) from the lock file -----
set(BLUEDOT_NPM_STAMP ${BLUEDOT_NPM}/node_modules/.package-lock.json)
add_custom_command(
  OUTPUT ${BLUEDOT_NPM_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BLUEDOT_NPM}
  COMMAND ${CMAKE_COMMAND} -E copy ${BLUEDOT_WEB_DIR}/package.json ${BLUEDOT_WEB_DIR}/package-lock.json ${BLUEDOT_NPM}
  COMMAND npm ci --prefix ${BLUEDOT_NPM} --ignore-scripts --no-audit --no-fund --loglevel=error
  DEPENDS ${BLUEDOT_WEB_DIR}/package.json ${BLUEDOT_WEB_DIR}/package-lock.json
  COMMENT "npm ci: xterm.js and playwright-core from the lock file")

# ---- The page ---------------------------------------------------------------
# One entry module (main.js) imports the others, all taken by the page's
# patterns (cmake/folders.cmake); index.html gets its "How to play" and
# hints from the README and the walkthrough.
list(TRANSFORM BLUEDOT_PAGE_PATTERNS PREPEND ${BLUEDOT_WEB_DIR}/page/ OUTPUT_VARIABLE page_globs)
file(GLOB BLUEDOT_PAGE_FILES CONFIGURE_DEPENDS RELATIVE ${BLUEDOT_WEB_DIR}/page ${page_globs})
set(BLUEDOT_SITE_FILES ${BLUEDOT_SITE}/index.html)
add_custom_command(OUTPUT ${BLUEDOT_SITE}/index.html
                   COMMAND ${BLUEDOT_NODE} ${BLUEDOT_WEB_DIR}/page_text.js ${BLUEDOT_WEB_DIR}/page/index.html
                           ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/WALKTHROUGH.md
                           ${BLUEDOT_SITE}/index.html ${BLUEDOT_VERSION} "${BLUEDOT_BUG_WHERE}"
                   DEPENDS ${BLUEDOT_WEB_DIR}/page/index.html ${BLUEDOT_WEB_DIR}/page_text.js
                           ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/WALKTHROUGH.md
                   VERBATIM)
# The manifest that makes the site installable (page/manifest.webmanifest),
# beside them.
list(APPEND BLUEDOT_PAGE_FILES manifest.webmanifest)
foreach(file ${BLUEDOT_PAGE_FILES})
  add_custom_command(OUTPUT ${BLUEDOT_SITE}/${file}
                     COMMAND ${CMAKE_COMMAND} -E copy ${BLUEDOT_WEB_DIR}/page/${file} ${BLUEDOT_SITE}/${file}
                     DEPENDS ${BLUEDOT_WEB_DIR}/page/${file})
  list(APPEND BLUEDOT_SITE_FILES ${BLUEDOT_SITE}/${file})
endforeach()
set(BLUEDOT_XTERM ${BLUEDOT_NPM}/node_modules/@xterm/xterm)
add_custom_command(OUTPUT ${BLUEDOT_SITE}/xterm.mjs ${BLUEDOT_SITE}/xterm.css
                   COMMAND ${CMAKE_COMMAND} -DFROM=${BLUEDOT_XTERM} -DTO=${BLUEDOT_SITE}
                           -P ${BLUEDOT_WEB_DIR}/copy_xterm.cmake
                   DEPENDS ${BLUEDOT_NPM_STAMP} ${BLUEDOT_WEB_DIR}/copy_xterm.cmake)
# Once every other file is there: which build of the game this is, the
# icons, and the service worker that keeps all the files for offline play.
set(BLUEDOT_SITE_STAMP ${BLUEDOT_SITE}/service-worker.js)
add_custom_command(OUTPUT ${BLUEDOT_SITE_STAMP} ${BLUEDOT_SITE}/build.js ${BLUEDOT_SITE}/icon-192.png ${BLUEDOT_SITE}/icon-512.png
                   COMMAND ${BLUEDOT_NODE} ${BLUEDOT_WEB_DIR}/site_stamp.js ${BLUEDOT_SITE} ${BLUEDOT_WEB_DIR}/service_worker.js
                   DEPENDS ${BLUEDOT_SITE_FILES} ${BLUEDOT_NUMBERS_MODULE} ${BLUEDOT_SITE}/xterm.mjs bluedot_web bluedot_save_check
                           $<TARGET_FILE:bluedot_web> $<TARGET_FILE:bluedot_save_check>
                           ${BLUEDOT_WEB_DIR}/site_stamp.js ${BLUEDOT_WEB_DIR}/service_worker.js)
add_custom_target(bluedot_site ALL DEPENDS ${BLUEDOT_SITE_FILES} ${BLUEDOT_SITE}/xterm.mjs ${BLUEDOT_SITE_STAMP}
                  bluedot_web bluedot_save_check)
add_dependencies(bluedot_site bluedot_page_numbers_files)

# ---- The page in one file (`make dist`) --------------------------------------
# The game and the save reader linked again as above, each with its
# WebAssembly inside its script (SINGLE_FILE), then the built site bundled
# with them into one HTML file that plays when opened from disk
# (<build>/bluedot.html). Not part of the plain build.
set(BLUEDOT_ONE_PAGE_MODULES)
foreach(module bluedot_web bluedot_save_check)
  add_executable(${module}_one_file EXCLUDE_FROM_ALL)
  foreach(property SOURCES LINK_LIBRARIES LINK_OPTIONS COMPILE_OPTIONS COMPILE_DEFINITIONS INCLUDE_DIRECTORIES
                   OUTPUT_NAME SUFFIX)
    get_target_property(value ${module} ${property})
    if(value)
      set_property(TARGET ${module}_one_file PROPERTY ${property} "${value}")
    endif()
  endforeach()
  target_link_options(${module}_one_file PRIVATE -sSINGLE_FILE)
  set_target_properties(${module}_one_file PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/one-file)
  list(APPEND BLUEDOT_ONE_PAGE_MODULES $<TARGET_FILE:${module}_one_file>)
endforeach()
set(BLUEDOT_ONE_PAGE ${CMAKE_BINARY_DIR}/bluedot.html)
add_custom_command(
  OUTPUT ${BLUEDOT_ONE_PAGE}
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${BLUEDOT_NPM}/node_modules
          node ${PROJECT_SOURCE_DIR}/packaging/one_page.js ${BLUEDOT_SITE} ${BLUEDOT_ONE_PAGE}
          ${BLUEDOT_ONE_PAGE_MODULES} --notice ${PROJECT_SOURCE_DIR}/LICENSE --notice ${BLUEDOT_XTERM}/LICENSE
  DEPENDS bluedot_site bluedot_web_one_file bluedot_save_check_one_file ${PROJECT_SOURCE_DIR}/packaging/one_page.js
          ${BLUEDOT_SITE_FILES} ${BLUEDOT_NPM_STAMP}
  COMMENT "The page in one file: bluedot.html"
  VERBATIM)
add_custom_target(bluedot_one_page DEPENDS ${BLUEDOT_ONE_PAGE})

# ---- Tests ----------------------------------------------------------------
if(NOT BLUEDOT_TESTS)
  return()
endif()
enable_testing()
include(${PROJECT_SOURCE_DIR}/tests/tests.cmake)

# The core's unit and transcript tests, built against libc++ and run under
# node, reading their cases straight from the source tree. Node 20's fetch
# would take the module's own path for an address.
set(CMAKE_CROSSCOMPILING_EMULATOR ${BLUEDOT_NODE} --no-experimental-fetch)
if(EXISTS /usr/src/googletest/CMakeLists.txt)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(BLUEDOT_NODE_TEST_FLAGS -fexceptions)
  set(BLUEDOT_NODE_LINK_FLAGS -fexceptions -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME=1)
  # Its own warnings are for its authors to mend: quiet here.
  target_compile_options(gtest PRIVATE ${BLUEDOT_NODE_TEST_FLAGS} -w)
  target_compile_options(gtest_main PRIVATE ${BLUEDOT_NODE_TEST_FLAGS} -w)

  # The game's tests and those of the POSIX files, on node's file system.
  add_executable(bluedot_node_tests ${BLUEDOT_GAME_TESTS} ${BLUEDOT_POSIX_TESTS} ${BLUEDOT_TEST_SUPPORT})
  target_include_directories(bluedot_node_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_options(bluedot_node_tests PRIVATE ${BLUEDOT_NODE_TEST_FLAGS})
  target_link_options(bluedot_node_tests PRIVATE ${BLUEDOT_NODE_LINK_FLAGS})
  target_link_libraries(bluedot_node_tests PRIVATE bluedot_program bluedot_posix bluedot_doubles gtest gtest_main)
  bluedot_own(bluedot_node_tests)
  include(GoogleTest)
  gtest_discover_tests(bluedot_node_tests TEST_PREFIX "node." DISCOVERY_TIMEOUT 120)
  # Each transcript case, a test of its own.
  add_executable(bluedot_node_transcript ${PROJECT_SOURCE_DIR}/tests/transcript_case.cpp ${BLUEDOT_TEST_SUPPORT})
  target_include_directories(bluedot_node_transcript PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_options(bluedot_node_transcript PRIVATE ${BLUEDOT_NODE_TEST_FLAGS})
  target_link_options(bluedot_node_transcript PRIVATE ${BLUEDOT_NODE_LINK_FLAGS})
  target_link_libraries(bluedot_node_transcript PRIVATE bluedot_turn bluedot_screen bluedot_doubles)
  bluedot_own(bluedot_node_transcript)
  bluedot_transcript_tests(bluedot_node_transcript "node." "")

  # The browser's files, on a stand-in for the page's storage. The numbers
  # the storage answers with are the page's own, as a script the stand-in
  # reads.
  add_executable(bluedot_node_browser_files_tests ${BLUEDOT_BROWSER_FILES_TESTS} ${BLUEDOT_WEB_DIR}/browser_files.cpp)
  target_include_directories(bluedot_node_browser_files_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_options(bluedot_node_browser_files_tests PRIVATE ${BLUEDOT_NODE_TEST_FLAGS})
  target_link_options(bluedot_node_browser_files_tests PRIVATE ${BLUEDOT_NODE_LINK_FLAGS}
                      "SHELL:--pre-js ${BLUEDOT_NUMBERS_SCRIPT}" "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/tests/web/node_storage.js")
  set_property(TARGET bluedot_node_browser_files_tests APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/tests/web/node_storage.js
               ${BLUEDOT_NUMBERS_SCRIPT})
  add_dependencies(bluedot_node_browser_files_tests bluedot_page_numbers_files)
  target_link_libraries(bluedot_node_browser_files_tests PRIVATE bluedot_files gtest gtest_main)
  bluedot_own(bluedot_node_browser_files_tests)
  gtest_discover_tests(bluedot_node_browser_files_tests TEST_PREFIX "node." DISCOVERY_TIMEOUT 120)

  add_executable(bluedot_node_soak ${PROJECT_SOURCE_DIR}/tests/soak/soak.cpp)
  target_link_libraries(bluedot_node_soak PRIVATE bluedot_turn bluedot_doubles)
  bluedot_own(bluedot_node_soak)
  target_link_options(bluedot_node_soak PRIVATE ${BLUEDOT_NODE_LINK_FLAGS})
  add_test(NAME node.Soak.RandomGamesKeepTheirInvariants COMMAND bluedot_node_soak 300 1)
else()
  bluedot_left_out("No GoogleTest sources in /usr/src/googletest (Debian's googletest): the core's tests under node are left out")
endif()

# The core under node as a piped game plays, for the test of the same bytes
# on every build (tests/cross).
include(${PROJECT_SOURCE_DIR}/tests/cross/node_player.cmake)

# The page in Debian's chromium, headless, through playwright-core; every
# test file serves the site on 127.0.0.1 itself.
find_program(BLUEDOT_CHROMIUM NAMES chromium PATHS /usr/lib/chromium NO_DEFAULT_PATH)
find_program(BLUEDOT_CHROMIUM NAMES chromium)
# The terminal game, to hold the page's games against (`make test-web`
# builds it first).
set(BLUEDOT_TERMINAL_GAME ${PROJECT_SOURCE_DIR}/build/bluedot CACHE FILEPATH "The terminal build's game, for the page's tests")
if(BLUEDOT_CHROMIUM)
  foreach(test_file ${BLUEDOT_BROWSER_TESTS})
    get_filename_component(test_name ${test_file} NAME_WE)
    add_test(NAME browser.${test_name} COMMAND ${BLUEDOT_NODE} --test --test-reporter=spec ${test_file})
    set_tests_properties(browser.${test_name} PROPERTIES TIMEOUT 240
      ENVIRONMENT "NODE_PATH=${BLUEDOT_NPM}/node_modules;BLUEDOT_SITE=${BLUEDOT_SITE};BLUEDOT_CHROMIUM=${BLUEDOT_CHROMIUM};BLUEDOT_TERMINAL=${BLUEDOT_TERMINAL_GAME};BLUEDOT_FIXTURES=${PROJECT_SOURCE_DIR}/tests/transcripts/save/fixtures")
  endforeach()
else()
  bluedot_left_out("No chromium: the browser tests are left out")
endif()
