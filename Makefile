# Short commands for the usual jobs. Everything builds with CMake, in the
# configurations of CMakePresets.json, each in a build folder of its own:
# every preset X is the whole recipe
#   cmake --preset X && cmake --build --preset X && ctest --preset X
# and the rules here name presets and add nothing to them but CMAKE_FLAGS.
BUILD = build
CHECK_BUILD = build-check
BENCH_BUILD = build-bench
FUZZ_BUILD = build-fuzz
WEB_BUILD = build-web
WINDOWS_BUILD = build-windows
PREFIX ?= /usr/local
# A comma inside $(call ...) arguments.
, := ,
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all build play test test-native test-browser test-windows check fuzz install package bench clean windows windows-test web web-play test-web bench-web \
	dist dist-test

all: build

build:
	cmake --preset default $(CMAKE_FLAGS)
	cmake --build --preset default -j $(JOBS)

# Only the game, and quietly: configure and build the one target, with the
# build's chatter kept in a log that is shown only when the build fails; the
# tests are built by `make test`, in the same build folder.
PLAY_LOG = $(BUILD)/play.log
# `make play` and `make test` first install what this machine lacks for
# them (tools/needs.sh says what and why; BLUEDOT_NO_INSTALL=1 only says).
play:
	@tools/needs.sh play
	@mkdir -p $(BUILD)
	@echo "Building the game (the log is in $(PLAY_LOG))..."
	@if ! { cmake --preset default $(CMAKE_FLAGS) && \
	        cmake --build --preset default -j $(JOBS) --target bluedot; } > $(PLAY_LOG) 2>&1; then \
	  cat $(PLAY_LOG); echo "The build failed; the log above is also in $(PLAY_LOG)."; exit 1; \
	fi
	@./$(BUILD)/bluedot

# Every suite this machine has the tools for: the native build's, then the
# browser's and the Windows build's. A suite whose tools are missing is left
# out with a line that says so; with CI set in the environment, that fails
# the run instead, so CI never passes with a suite missing.
WEB_TOOLS = command -v em++ >/dev/null && command -v node >/dev/null && command -v npm >/dev/null \
	&& { command -v chromium || test -x /usr/lib/chromium/chromium; } >/dev/null
WINDOWS_TOOLS = command -v x86_64-w64-mingw32-g++ >/dev/null && command -v wine >/dev/null && command -v tmux >/dev/null
# Each suite runs whatever another one did, and the closing summary says which
# passed, failed or were left out (and why), in $(SUITES).
SUITES = $(BUILD)/suites.txt
left_out = { echo "$(1) left out: they need $(2)." | tee -a $(SUITES); if [ -n "$$CI" ]; then echo "CI is set: every suite must run."; exit 1; fi; }
TEST_SUITES = test-native test-browser test-windows

test:
	@tools/needs.sh all
	@mkdir -p $(BUILD); : > $(SUITES); failed=0; \
	for suite in $(TEST_SUITES); do \
	  before=$$(wc -l < $(SUITES)); \
	  if $(MAKE) --no-print-directory $$suite; then \
	    [ "$$(wc -l < $(SUITES))" != "$$before" ] || echo "$$suite: passed" >> $(SUITES); \
	  else echo "$$suite: FAILED" >> $(SUITES); failed=1; fi; \
	done; \
	echo; echo "The suites of make test:"; sed 's/^/  /' $(SUITES); exit $$failed

test-native: build
	ctest --preset default -j $(JOBS)
	@tools/skipped.sh $(BUILD)
test-browser:
	@if $(WEB_TOOLS); then $(MAKE) --no-print-directory test-web; \
	else $(call left_out,The browser build and its tests,em++$(,) node$(,) npm and chromium); fi
test-windows:
	@if $(WINDOWS_TOOLS); then $(MAKE) --no-print-directory windows-test; \
	else $(call left_out,The Windows build and its tests,MinGW-w64$(,) wine and tmux); fi

# The tests under the sanitizers, with a longer soak (the preset's).
check:
	cmake --preset check $(CMAKE_FLAGS)
	cmake --build --preset check -j $(JOBS)
	ctest --preset check -j $(JOBS)

# Each fuzz target (whole games, save files, the keyboard, the line
# protocol) runs a minute
# (CMAKE_FLAGS=-DBLUEDOT_FUZZ_SECONDS=N for longer) from the seeds in
# fuzz/corpus, as a test of the fuzz preset; any finding (a crash, a
# sanitizer report, a broken invariant) fails the run and leaves its input
# in build-fuzz/findings/.
fuzz:
	cmake --preset fuzz $(CMAKE_FLAGS)
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz

# The game in $(PREFIX)/bin and its manual page in $(PREFIX)/share/man/man6.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package in $(BUILD)/: install it with
# `apt-get install ./$(BUILD)/bluedot_*.deb`.
package:
	cmake --preset default $(CMAKE_FLAGS)
	cmake --build --preset default -j $(JOBS) --target bluedot bluedot_manual_gz
	cd $(BUILD) && cpack --config CPackConfig.cmake

# The release files a player downloads, in $(DIST)/ (packaging/dist.sh): the
# source tarball, the Debian package, the Windows zip, the web zip, the page
# in one file and SHA256SUMS, built from the commit checked out (changes not
# committed are left out) in $(DIST_BUILD)/, every time anew.
DIST ?= dist
DIST_BUILD ?= build-dist
dist:
	packaging/dist.sh $(DIST) $(DIST_BUILD) $(JOBS)

# The release files built twice at once, compared byte for byte, and each
# unpacked and played (tests/dist/run.sh).
dist-test:
	tests/dist/run.sh $(JOBS)

# The console measured against this machine's own limits, in a build of its
# own; writes bench/RESULTS.md. Not a test of the game: `make test` never
# runs it.
bench:
	cmake --preset bench $(CMAKE_FLAGS)
	cmake --build --preset bench -j $(JOBS)
	ctest --preset bench
	$(MAKE) --no-print-directory bench-web

# The Windows console build: build-windows/bluedot.exe, one executable with
# nothing beside it, cross-compiled with MinGW-w64. Its tests run under wine,
# the console's in tmux; `make test` runs them where the tools are installed.
windows:
	cmake --preset windows $(CMAKE_FLAGS)
	cmake --build --preset windows -j $(JOBS)

windows-test: windows
	ctest --preset windows -j $(JOBS)
	@tools/skipped.sh $(WINDOWS_BUILD)

# Plain mode by ear: the game in a VTE terminal on Xvfb with the Orca screen
# reader, every line it writes spoken once, in order (Debian's orca, xvfb,
# dbus-x11, at-spi2-core, xdotool, xfce4-terminal). Not part of `make test`:
# a real screen reader's timing is its own.
.PHONY: by-ear
by-ear: build
	/usr/bin/python3 tests/by_ear/plain_by_ear.py $(BUILD)/bluedot

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(WINDOWS_BUILD) $(CROSS_BUILD) $(DIST_BUILD) $(DIST) \
	  $(POSIX_BUILD) $(LIBCXX_BUILD)

# ---- The browser build ------------------------------------------------------
# `make web` builds the page into $(WEB_BUILD)/site with Debian's emscripten
# and xterm.js from the npm lock file; `make web-play` serves it on
# 127.0.0.1. `make test-web` runs the core's tests under node and the page's
# tests in headless chromium; `make test` runs them whenever emscripten,
# node, npm and chromium are all there.
WEB_PORT ?= 8080

web:
	cmake --preset web $(CMAKE_FLAGS)
	cmake --build --preset web -j $(JOBS)

web-play: web
	node src/web/serve.js $(WEB_BUILD)/site $(WEB_PORT)

# The screen reader's and the seeds' tests hold the page to the terminal
# game's own output, so the game is built first.
test-web: web
	cmake --preset default $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset default -j $(JOBS) --target bluedot
	ctest --preset web -j $(JOBS)
	@tools/skipped.sh $(WEB_BUILD)

# The page against bare pages in headless chromium; adds its section to
# bench/RESULTS.md (after the terminal's, which `make bench` writes first).
bench-web:
	@if $(WEB_TOOLS); then $(MAKE) --no-print-directory web && \
	  NODE_PATH=$(CURDIR)/$(WEB_BUILD)/npm/node_modules node bench/web_bench.js $(WEB_BUILD)/site bench/RESULTS.md; \
	else $(call left_out,The browser bench,em++$(,) node$(,) npm and chromium); fi

# ---- The same bytes on every build -----------------------------------------
# The terminal build, the core under node and bluedot.exe under wine play the
# seeded scripts of tests/cross/scripts and the walkthrough's solution, input
# from a file: what they show and the saves they write must be the same,
# byte for byte. `make test` runs it with every build this machine has the
# tools for (the node player needs em++ and node).
CROSS_BUILD = build-cross
NODE_TOOLS = command -v em++ >/dev/null && command -v node >/dev/null
.PHONY: test-cross
TEST_SUITES += test-cross
test-cross: build
	@if $(NODE_TOOLS); then cmake --preset web $(CMAKE_FLAGS) && \
	  cmake --build --preset web -j $(JOBS) --target bluedot_node_player; \
	else $(call left_out,The node player in the test of the same bytes,em++ and node); fi
	@if $(WINDOWS_TOOLS); then $(MAKE) --no-print-directory windows; \
	else $(call left_out,bluedot.exe in the test of the same bytes,MinGW-w64$(,) wine and tmux); fi
	WINEPREFIX=$(abspath $(WINDOWS_BUILD))/wineprefix tests/cross/same_bytes.sh $(CROSS_BUILD) \
	  terminal=$(BUILD)/bluedot node=$(WEB_BUILD)/bluedot_node_player.js windows=$(WINDOWS_BUILD)/bluedot.exe

# ---- The terminal build on POSIX alone ---------------------------------------
# Two more builds of the game and its tests, each in a folder of its own
# (the presets posix and libcxx), show that the terminal front end needs
# nothing of Linux; `make test` runs both. `make posix-test`: every call that
# Linux has and macOS or the BSDs lack is poisoned in every file
# (tests/portability/linux_only_calls.hpp), and the files that call the
# system are compiled once more as POSIX.1-2008 without GNU extensions.
# `make libcxx-test`: clang and libc++, the compiler and library of macOS,
# with GoogleTest built from its Debian sources by the same pair. Their
# presets build the terminal game and its tests only, and leave out the
# install and package tests, which belong to the Debian build.
POSIX_BUILD = build-posix
LIBCXX_BUILD = build-libcxx
LIBCXX_TOOLS = command -v clang++ >/dev/null && test -e /usr/src/googletest/CMakeLists.txt \
	&& printf '\043include <version>\nint main(){}\n' | clang++ -stdlib=libc++ -x c++ - -o /dev/null 2>/dev/null
.PHONY: portable-test posix-test libcxx-test

TEST_SUITES += portable-test
portable-test: posix-test libcxx-test

posix-test:
	cmake --preset posix $(CMAKE_FLAGS)
	cmake --build --preset posix -j $(JOBS)
	ctest --preset posix -j $(JOBS)
	@tools/skipped.sh $(POSIX_BUILD)

libcxx-test:
	@if $(LIBCXX_TOOLS); then \
	  cmake --preset libcxx $(CMAKE_FLAGS) && cmake --build --preset libcxx -j $(JOBS) && ctest --preset libcxx -j $(JOBS) && \
	  tools/skipped.sh $(LIBCXX_BUILD); \
	else $(call left_out,The build with clang and libc++ and its tests,clang++$(,) libc++ and GoogleTest's sources in /usr/src/googletest); fi

# A newcomer on a fresh Debian 12 (a debootstrap root, kept in build-fresh/),
# as root and as a user with sudo: the README's commands, the first room, the
# whole suite (tests/fresh/run.sh; as root). Not part of `make test`.
.PHONY: test-fresh
test-fresh:
	tests/fresh/run.sh build-fresh
