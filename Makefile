# Short commands for the usual jobs. Everything builds with CMake.
BUILD ?= build
CHECK_BUILD ?= build-check
BENCH_BUILD ?= build-bench
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# The sanitizer build soaks with more random games than the plain one.
SOAK_GAMES ?= 3000

.PHONY: all build play test check fuzz install package bench clean windows windows-test dist dist-test

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# Only the game, and quietly: configure and build the one target, with the
# build's chatter kept in a log that is shown only when the build fails; the
# tests are built by `make test`, in the same build folder.
PLAY_LOG = $(BUILD)/play.log
play:
	@mkdir -p $(BUILD)
	@echo "Building the game (the log is in $(PLAY_LOG))..."
	@if ! { cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) && \
	        cmake --build $(BUILD) -j $(JOBS) --target bluedot; } > $(PLAY_LOG) 2>&1; then \
	  cat $(PLAY_LOG); echo "The build failed; the log above is also in $(PLAY_LOG)."; exit 1; \
	fi
	@./$(BUILD)/bluedot

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@if $(WINDOWS_TOOLS); then $(MAKE) --no-print-directory windows-test; \
	else echo "MinGW-w64, wine or tmux missing: the Windows tests were not run"; fi

check:
	cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=Debug -DBLUEDOT_SANITIZE=ON -DBLUEDOT_SOAK_GAMES=$(SOAK_GAMES) $(CMAKE_FLAGS)
	cmake --build $(CHECK_BUILD) -j $(JOBS)
	ctest --test-dir $(CHECK_BUILD) --output-on-failure -j $(JOBS)

# Each fuzz target (whole games, save files, the keyboard) runs FUZZ_SECONDS from the seeds in fuzz/corpus; any
# finding (a crash, a sanitizer report, a broken invariant) fails the run and
# leaves its input in build-fuzz/findings/.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBLUEDOT_FUZZ=ON -DBLUEDOT_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target command_fuzzer save_fuzzer key_fuzzer
	mkdir -p $(FUZZ_BUILD)/findings
	for target in command save key; do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$target && \
	  if ./$(FUZZ_BUILD)/fuzz/$${target}_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	      -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/findings/$$target- \
	      $(FUZZ_BUILD)/corpus/$$target fuzz/corpus/$$target > $(FUZZ_BUILD)/$$target.log 2>&1; then \
	    echo "$$target fuzzer: no finding in $(FUZZ_SECONDS) s"; grep '^stat::' $(FUZZ_BUILD)/$$target.log; \
	  else \
	    echo "$$target fuzzer: FINDING (input in $(FUZZ_BUILD)/findings/)"; tail -60 $(FUZZ_BUILD)/$$target.log; exit 1; \
	  fi; \
	done

# The game in $(PREFIX)/bin and its manual page in $(PREFIX)/share/man/man6.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package in $(BUILD)/: install it with
# `apt-get install ./$(BUILD)/bluedot_*.deb`.
package:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target bluedot bluedot_manual_gz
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
# own; writes bench/RESULTS.md. Not a test: `make test` never runs it.
bench:
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBLUEDOT_BENCH=ON -DBLUEDOT_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	./$(BENCH_BUILD)/bench/bluedot_bench
	$(MAKE) --no-print-directory bench-web

# The Windows console build: build-windows/bluedot.exe, one executable with
# nothing beside it, cross-compiled with MinGW-w64. Its tests run under wine,
# the console's in tmux; `make test` runs them where the tools are installed.
WINDOWS_BUILD ?= build-windows
WINDOWS_TOOLS = command -v x86_64-w64-mingw32-g++ >/dev/null && command -v wine >/dev/null && command -v tmux >/dev/null
windows:
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The first program under wine starts the wine server and its services,
# which would hold that test's output open, and CTest waiting on it, to the
# end of the run: so they are started first, on their own, and the server
# stays 10 s after its last program.
WINE_ALONE = WINEPREFIX=$(abspath $(WINDOWS_BUILD))/wineprefix WINEDEBUG=-all
windows-test: windows
	-$(WINE_ALONE) wineserver -p10 </dev/null >/dev/null 2>&1
	-$(WINE_ALONE) wine cmd /c exit </dev/null >/dev/null 2>&1
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(WINDOWS_BUILD) $(CROSS_BUILD) $(DIST_BUILD) $(DIST) \
	  $(POSIX_BUILD) $(LIBCXX_BUILD)

# ---- The browser build ------------------------------------------------------
# `make web` builds the page into $(WEB_BUILD)/site with Debian's emscripten
# and xterm.js from the npm lock file; `make web-play` serves it on
# 127.0.0.1. `make test` also runs the core's tests under node and the page's
# tests in headless chromium whenever emscripten, node, npm and chromium are
# all there.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
WEB_TOOLS := $(shell command -v em++ >/dev/null && command -v node >/dev/null && command -v npm >/dev/null \
	&& { command -v chromium || test -x /usr/lib/chromium/chromium; } >/dev/null && echo yes)
.PHONY: web web-play test-web bench-web

web:
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel -DBLUEDOT_TERMINAL_GAME=$(abspath $(BUILD))/bluedot $(CMAKE_FLAGS)
	cmake --build $(WEB_BUILD) -j $(JOBS)

web-play: web
	node src/web/serve.js $(WEB_BUILD)/site $(WEB_PORT)

test: test-web
test-web:
ifeq ($(WEB_TOOLS),yes)
	$(MAKE) --no-print-directory web
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target bluedot
	ctest --test-dir $(WEB_BUILD) --output-on-failure -j $(JOBS)
else
	@echo "The browser build and its tests are left out: they need em++, node, npm and chromium."
endif

# The page against bare pages in headless chromium; adds its section to
# bench/RESULTS.md (after the terminal's, which `make bench` writes first).
bench-web:
ifeq ($(WEB_TOOLS),yes)
	$(MAKE) --no-print-directory web
	NODE_PATH=$(CURDIR)/$(WEB_BUILD)/npm/node_modules node bench/web_bench.js $(WEB_BUILD)/site bench/RESULTS.md
else
	@echo "The browser bench is left out: it needs em++, node, npm and chromium."
endif

# ---- The same bytes on every build -----------------------------------------
# The terminal build, the core under node and bluedot.exe under wine play the
# seeded scripts of tests/cross/scripts and the walkthrough's solution, input
# from a file: what they show and the saves they write must be the same,
# byte for byte. `make test` runs it with every build this machine has the
# tools for (the node player needs em++ and node).
CROSS_BUILD ?= build-cross
NODE_TOOLS := $(shell command -v em++ >/dev/null && command -v node >/dev/null && echo yes)
.PHONY: test-cross
test: test-cross
test-cross: build
ifeq ($(NODE_TOOLS),yes)
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel $(CMAKE_FLAGS)
	cmake --build $(WEB_BUILD) -j $(JOBS) --target bluedot_node_player
endif
	@if $(WINDOWS_TOOLS); then $(MAKE) --no-print-directory windows; fi
	WINEPREFIX=$(abspath $(WINDOWS_BUILD))/wineprefix tests/cross/same_bytes.sh $(CROSS_BUILD) \
	  terminal=$(BUILD)/bluedot \
	  $(if $(filter yes,$(NODE_TOOLS)),node=$(WEB_BUILD)/bluedot_node_player.js) \
	  $$($(WINDOWS_TOOLS) && echo windows=$(WINDOWS_BUILD)/bluedot.exe)

# ---- The terminal build on POSIX alone ---------------------------------------
# Two more builds of the game and its tests, each in a folder of its own,
# show that the terminal front end needs nothing of Linux; `make test` runs
# both. `make posix-test`: every call that Linux has and macOS or the BSDs
# lack is poisoned in every file (tests/portability/linux_only_calls.hpp),
# and the files that call the system are compiled once more as POSIX.1-2008
# without GNU extensions (the rest cannot be: on glibc the C++ library itself
# needs them). `make libcxx-test`: clang and libc++, the compiler and library
# of macOS, with GoogleTest built from its Debian sources by the same pair.
POSIX_BUILD ?= build-posix
LIBCXX_BUILD ?= build-libcxx
GTEST_SOURCE ?= /usr/src/googletest
PORTABLE_TARGETS = bluedot bluedot_tests bluedot_pty_tests bluedot_soak
# The install and package tests belong to the Debian build, not to these.
PORTABLE_CTEST = ctest --output-on-failure -j $(JOBS) -E '^(install_into_a_fresh_prefix|debian_package)$$'
POSIX_ONLY = -include $(CURDIR)/tests/portability/linux_only_calls.hpp
POSIX_SOURCES = $(wildcard src/terminal/*.cpp src/posix/*.cpp tests/pty/support/*.cpp)
LIBCXX = -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++
LIBCXX_TOOLS := $(shell command -v clang++ >/dev/null && test -e $(GTEST_SOURCE)/CMakeLists.txt \
	&& printf '\043include <version>\nint main(){}\n' | clang++ -stdlib=libc++ -x c++ - -o /dev/null 2>/dev/null && echo yes)
.PHONY: portable-test posix-test libcxx-test

test: portable-test
portable-test: posix-test libcxx-test

posix-test:
	cmake -S . -B $(POSIX_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_EXTENSIONS=OFF "-DCMAKE_CXX_FLAGS=$(POSIX_ONLY)" $(CMAKE_FLAGS)
	$(CXX) -std=c++20 -fsyntax-only -U_GNU_SOURCE -D_POSIX_C_SOURCE=200809L $(POSIX_ONLY) -Isrc -Itests/pty/support $(POSIX_SOURCES)
	cmake --build $(POSIX_BUILD) -j $(JOBS) --target $(PORTABLE_TARGETS)
	$(PORTABLE_CTEST) --test-dir $(POSIX_BUILD)

libcxx-test:
ifeq ($(LIBCXX_TOOLS),yes)
	cmake -S $(GTEST_SOURCE) -B $(LIBCXX_BUILD)/googletest -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LIBCXX) -DCMAKE_C_COMPILER=clang \
	  -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -DCMAKE_INSTALL_PREFIX=$(abspath $(LIBCXX_BUILD))/googletest-install
	cmake --build $(LIBCXX_BUILD)/googletest -j $(JOBS)
	cmake --install $(LIBCXX_BUILD)/googletest >/dev/null
	cmake -S . -B $(LIBCXX_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LIBCXX) \
	  -DCMAKE_PREFIX_PATH=$(abspath $(LIBCXX_BUILD))/googletest-install $(CMAKE_FLAGS)
	cmake --build $(LIBCXX_BUILD) -j $(JOBS) --target $(PORTABLE_TARGETS)
	$(PORTABLE_CTEST) --test-dir $(LIBCXX_BUILD)
else
	@echo "The build with clang and libc++ is left out: it needs clang++, libc++ and GoogleTest's sources in $(GTEST_SOURCE)."
endif
