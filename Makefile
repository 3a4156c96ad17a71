# Entry points of the README. Thin wrappers over cmake and ctest.

BUILD ?= build
BUILD_WIN ?= build-win
RUN_DIR ?= run
JOBS ?= $(shell nproc)

# Debian packages the builds and the tests need.
DEBS = g++ cmake make libgtest-dev libgmock-dev googletest \
       g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 xvfb fonts-ipafont-gothic \
       libfltk1.3-dev libxtst-dev libfontconfig-dev imagemagick xdotool gnuplot-nox

.PHONY: deps build build-windows test bench run run-windows screenshots clean

deps:
	@missing=$$(for p in $(DEBS); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

build-windows: deps
	cmake -S . -B $(BUILD_WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_WIN) -j $(JOBS)

build: deps build-windows
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKEYHAMMER_WINDOWS_BUILD=$(abspath $(BUILD_WIN))
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure

# Rhythm, latency and footprint against xdotool, a few minutes; writes docs/bench.md.
bench: build
	bench/run-bench.sh $(BUILD) $(BUILD_WIN) docs

# The Linux program on this machine's display; settings go to $(RUN_DIR)/conf.ini.
run: build
	@[ -n "$$DISPLAY" ] || { echo "No display: set DISPLAY (or run under xvfb-run); 'make screenshots' shows the window without one."; exit 1; }
	mkdir -p $(RUN_DIR)
	cd $(RUN_DIR) && $(abspath $(BUILD))/keyhammer

# Keyhammer.exe under Wine on this machine's display; settings go to $(RUN_DIR)/conf.ini.
run-windows: build-windows
	@[ -n "$$DISPLAY" ] || { echo "No display: set DISPLAY, or use 'make screenshot-windows'."; exit 1; }
	mkdir -p $(RUN_DIR)
	cd $(RUN_DIR) && wine $(abspath $(BUILD_WIN))/Keyhammer.exe

# Pictures of both programs' windows on a virtual display, for the README.
screenshots: build
	tests/wine/screenshot.sh $(BUILD_WIN) docs/keyhammer-windows.png
	tests/x11/screenshot.sh $(BUILD)/keyhammer docs/keyhammer-linux.png

clean:
	rm -rf $(BUILD) $(BUILD_WIN)
