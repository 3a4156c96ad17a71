# Entry points of the README. Thin wrappers over cmake and ctest.

BUILD ?= build
BUILD_WIN ?= build-win
BUILD_ASAN ?= build-asan
BUILD_RELEASE ?= build-release
BUILD_FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 60
RUN_DIR ?= run
JOBS ?= $(shell nproc)

# Debian packages the builds and the tests need.
DEBS = g++ cmake make libgtest-dev libgmock-dev googletest \
       g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 xvfb fonts-ipafont-gothic \
       libfltk1.3-dev libxtst-dev libfontconfig-dev imagemagick xdotool gnuplot-nox \
       clang libclang-rt-14-dev

.PHONY: deps build build-windows build-asan build-release test fuzz bench soak run run-windows screenshots clean

deps:
	@missing=$$(for p in $(DEBS); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

# Every build the test command makes treats a warning as an error, so none can land.
build-windows: deps
	cmake -S . -B $(BUILD_WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DKEYHAMMER_WERROR=ON
	cmake --build $(BUILD_WIN) -j $(JOBS)

build: deps build-windows
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEYHAMMER_WERROR=ON \
	  -DKEYHAMMER_WINDOWS_BUILD=$(abspath $(BUILD_WIN))
	cmake --build $(BUILD) -j $(JOBS)

# The core and its unit tests under AddressSanitizer and UndefinedBehaviorSanitizer.
build-asan: deps
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DKEYHAMMER_SANITIZE=ON \
	  -DKEYHAMMER_BUILD_PROGRAMS=OFF -DKEYHAMMER_WERROR=ON
	cmake --build $(BUILD_ASAN) -j $(JOBS)

# The native Release configuration (-O3), built only to hold it to zero warnings.
build-release: deps
	cmake -S . -B $(BUILD_RELEASE) -DCMAKE_BUILD_TYPE=Release -DKEYHAMMER_WERROR=ON
	cmake --build $(BUILD_RELEASE) -j $(JOBS)

test: build build-asan build-release
	cd $(BUILD_ASAN) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure

# Each fuzz target for FUZZ_SECONDS on a copy of its seed corpus; fails on any finding.
fuzz: deps
	cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DKEYHAMMER_FUZZ=ON -DKEYHAMMER_BUILD_PROGRAMS=OFF -DBUILD_TESTING=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	for target in integer_text:IntegerText ini_write:IniWrite key_name:KeyName; do \
	  corpus=$(BUILD_FUZZ)/corpus/$${target%%:*}; mkdir -p $$corpus; \
	  cp fuzz/corpus/$${target%%:*}/* $$corpus/; \
	  $(BUILD_FUZZ)/fuzz/fuzz_$${target##*:} -max_total_time=$(FUZZ_SECONDS) \
	    -artifact_prefix=$(BUILD_FUZZ)/ $$corpus || exit 1; \
	done

# Rhythm, latency and footprint against xdotool, a few minutes; writes docs/bench.md.
bench: build
	bench/run-bench.sh $(BUILD) $(BUILD_WIN) docs

# Ten minutes at a 2 ms punch interval: no key event lost or out of turn, memory flat.
SOAK_MINUTES ?= 10
soak: build
	bench/run-soak.sh $(BUILD) docs/soak.md $(SOAK_MINUTES)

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
	rm -rf $(BUILD) $(BUILD_WIN) $(BUILD_ASAN) $(BUILD_RELEASE) $(BUILD_FUZZ)
