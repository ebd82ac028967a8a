# Short commands for the usual jobs. Everything builds with CMake.
BUILD ?= build
CHECK_BUILD ?= build-check
BENCH_BUILD ?= build-bench
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# The sanitizer build soaks with more random games than the plain one.
SOAK_GAMES ?= 3000

.PHONY: all build play test check fuzz install package bench clean windows windows-test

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
	rm -rf $(BUILD) $(CHECK_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(WINDOWS_BUILD)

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
