# Short commands for the usual jobs. Everything builds with CMake, in the
# configurations of CMakePresets.json, each in a build folder of its own.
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
# The sanitizer build soaks with more random games than the plain one.
SOAK_GAMES ?= 3000

.PHONY: all build play test check fuzz install package bench clean windows windows-test web web-play test-web bench-web

all: build

build:
	cmake --preset default $(CMAKE_FLAGS)
	cmake --build --preset default -j $(JOBS)

# Only the game, and quietly: configure and build the one target, with the
# build's chatter kept in a log that is shown only when the build fails; the
# tests are built by `make test`, in the same build folder.
PLAY_LOG = $(BUILD)/play.log
play:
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
left_out = { echo "$(1) left out: they need $(2)."; if [ -n "$$CI" ]; then echo "CI is set: every suite must run."; exit 1; fi; }

test: build
	ctest --preset default -j $(JOBS)
	@if $(WEB_TOOLS); then $(MAKE) --no-print-directory test-web; \
	else $(call left_out,The browser build and its tests,em++$(,) node$(,) npm and chromium); fi
	@if $(WINDOWS_TOOLS); then $(MAKE) --no-print-directory windows-test; \
	else $(call left_out,The Windows build and its tests,MinGW-w64$(,) wine and tmux); fi

check:
	cmake --preset check -DBLUEDOT_SOAK_GAMES=$(SOAK_GAMES) $(CMAKE_FLAGS)
	cmake --build --preset check -j $(JOBS)
	ctest --preset check -j $(JOBS)

# Each fuzz target (whole games, save files, the keyboard) runs FUZZ_SECONDS from the seeds in fuzz/corpus; any
# finding (a crash, a sanitizer report, a broken invariant) fails the run and
# leaves its input in build-fuzz/findings/.
FUZZ_SECONDS ?= 60
fuzz:
	cmake --preset fuzz $(CMAKE_FLAGS)
	cmake --build --preset fuzz -j $(JOBS)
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
	cmake --preset default $(CMAKE_FLAGS)
	cmake --build --preset default -j $(JOBS) --target bluedot bluedot_manual_gz
	cd $(BUILD) && cpack --config CPackConfig.cmake

# The console measured against this machine's own limits, in a build of its
# own; writes bench/RESULTS.md. Not a test: `make test` never runs it.
bench:
	cmake --preset bench $(CMAKE_FLAGS)
	cmake --build --preset bench -j $(JOBS)
	./$(BENCH_BUILD)/bench/bluedot_bench
	$(MAKE) --no-print-directory bench-web

# The Windows console build: build-windows/bluedot.exe, one executable with
# nothing beside it, cross-compiled with MinGW-w64. Its tests run under wine,
# the console's in tmux; `make test` runs them where the tools are installed.
windows:
	cmake --preset windows $(CMAKE_FLAGS)
	cmake --build --preset windows -j $(JOBS)

# The first program under wine starts the wine server and its services,
# which would hold that test's output open, and CTest waiting on it, to the
# end of the run: so they are started first, on their own, and the server
# stays 10 s after its last program.
WINE_ALONE = WINEPREFIX=$(abspath $(WINDOWS_BUILD))/wineprefix WINEDEBUG=-all
windows-test: windows
	-$(WINE_ALONE) wineserver -p10 </dev/null >/dev/null 2>&1
	-$(WINE_ALONE) wine cmd /c exit </dev/null >/dev/null 2>&1
	ctest --preset windows -j $(JOBS)

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(WINDOWS_BUILD)

# ---- The browser build ------------------------------------------------------
# `make web` builds the page into $(WEB_BUILD)/site with Debian's emscripten
# and xterm.js from the npm lock file; `make web-play` serves it on
# 127.0.0.1. `make test-web` runs the core's tests under node and the page's
# tests in headless chromium; `make test` runs them whenever emscripten,
# node, npm and chromium are all there.
WEB_PORT ?= 8080

web:
	emcmake cmake --preset web $(CMAKE_FLAGS)
	cmake --build --preset web -j $(JOBS)

web-play: web
	node src/web/serve.js $(WEB_BUILD)/site $(WEB_PORT)

test-web: web
	ctest --preset web -j $(JOBS)

# The page against bare pages in headless chromium; adds its section to
# bench/RESULTS.md (after the terminal's, which `make bench` writes first).
bench-web:
	@if $(WEB_TOOLS); then $(MAKE) --no-print-directory web && \
	  NODE_PATH=$(CURDIR)/$(WEB_BUILD)/npm/node_modules node bench/web_bench.js $(WEB_BUILD)/site bench/RESULTS.md; \
	else $(call left_out,The browser bench,em++$(,) node$(,) npm and chromium); fi
