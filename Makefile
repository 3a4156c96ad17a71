# Entry points of the README. Thin wrappers over cmake and ctest.

BUILD ?= build
BUILD_WIN ?= build-win
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
BUILD_RUN ?= build-run
BUILD_WIN_RUN ?= build-win-run
PACKAGE_DIR ?= dist
FUZZ_SECONDS ?= 60
RUN_DIR ?= run
JOBS ?= $(shell nproc)

# Debian packages: what the Linux program needs to build and run, what the Windows program
# adds, what the tests add (the packages' checks, a virtual display, a window manager, a session
# bus and a tray to stand beside the programs, a headless Wayland compositor with XWayland), and
# apart, what only the screenshots, the measurements and the fuzzing use. Recommended packages are left out (Wine's alone are a
# hundred: codecs, GPU drivers); the few needed are named: Wine's own fonts (Marlett draws the
# title bar's buttons), the X server's base fonts, and fluid, which FLTK's CMake files insist
# on finding even when told to skip it.
RUN_DEBS = g++ cmake make pkgconf libfltk1.3-dev fluid libxtst-dev libxi-dev libxres-dev \
           libfontconfig-dev libsystemd-dev libwayland-dev libwayland-bin libxkbcommon-dev \
           plasma-wayland-protocols fonts-ipafont-gothic libei-dev
WINDOWS_DEBS = $(RUN_DEBS) g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 fonts-wine
CHECK_DEBS = g++ cmake make libgtest-dev libgmock-dev googletest
DEBS = $(WINDOWS_DEBS) $(CHECK_DEBS) dpkg-dev lintian xvfb openbox xfonts-base dbus-daemon trayer \
       faketime sway xwayland wayland-protocols libei1 libeis-dev
SCREENSHOT_DEBS = $(DEBS) imagemagick xdotool x11-xserver-utils x11-utils
BENCH_DEBS = $(SCREENSHOT_DEBS) xautomation gnuplot-nox libsdl2-dev wtype
FUZZ_DEBS = $(CHECK_DEBS) clang libclang-rt-14-dev
# KWin for the kde input backend's suite: some 140 packages, so apart from the test command.
KDE_DEBS = $(DEBS) kwin-wayland dbus-daemon

.PHONY: deps deps-run deps-windows deps-check deps-bench deps-screenshots deps-fuzz deps-kde build \
        build-run build-windows build-windows-run \
        build-asan check test test-kde package fuzz bench soak run run-windows screenshots clean

# libei and libeis are packaged from Debian 13 on: Debian 13's suite is added to apt, pinned
# below every release already there, so that only what is asked for by name comes from it (its
# libei packages need nothing newer than Debian 12's libc). The program loads libei at run time
# and installs without it.
APT_DEBIAN13 = /etc/apt/sources.list.d/keyhammer-debian13.sources
APT_DEBIAN13_PIN = /etc/apt/preferences.d/keyhammer-debian13

# Installs whichever of the listed packages are missing. A package removed but not purged is
# still known to dpkg (its configuration files stay): only "installed" counts.
define install_missing
	@[ -f $(APT_DEBIAN13) ] || { \
	  printf 'Types: deb\nURIs: http://deb.debian.org/debian\nSuites: trixie\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' > $(APT_DEBIAN13); \
	  printf 'Package: *\nPin: release n=trixie\nPin-Priority: 100\n' > $(APT_DEBIAN13_PIN); }
	@missing=$$(for p in $(1); do \
	  [ "$$(dpkg-query -W -f='$${db:Status-Status}' $$p 2>/dev/null)" = installed ] || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(DEBS))

deps-run:
	$(call install_missing,$(RUN_DEBS))

deps-windows:
	$(call install_missing,$(WINDOWS_DEBS))

deps-check:
	$(call install_missing,$(CHECK_DEBS))

# The peers the bench measures, its plots and its 60 fps game; the tests do without them.
deps-bench:
	$(call install_missing,$(BENCH_DEBS))

deps-screenshots:
	$(call install_missing,$(SCREENSHOT_DEBS))

deps-fuzz:
	$(call install_missing,$(FUZZ_DEBS))

deps-kde:
	$(call install_missing,$(KDE_DEBS))

# The test command builds three trees, each configuration once and each with warnings as
# errors: the Windows program (MinGW, Release) with its end-to-end driver, the Linux program
# (Release) with its end-to-end drivers, and the core's unit tests under the sanitizers (Debug),
# which run them. The packages come from the first two. Each tree is built as a unity build,
# sixteen sources to a unit: most of each source's time went to reading the same headers
# (windows.h, the standard library), and the trees build in about half the time. The program
# alone (make build-run) builds each source on its own.
UNITY = -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16
build-windows: deps
	cmake -S . -B $(BUILD_WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DKEYHAMMER_WERROR=ON $(UNITY)
	cmake --build $(BUILD_WIN) -j $(JOBS)

build: deps build-windows
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DKEYHAMMER_WERROR=ON $(UNITY) \
	  -DKEYHAMMER_WINDOWS_BUILD=$(abspath $(BUILD_WIN)) -DKEYHAMMER_UNIT_TESTS=OFF \
	  -DKEYHAMMER_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS)

# The core and its unit tests under AddressSanitizer and UndefinedBehaviorSanitizer. Line tables
# are all their reports need; full debug information made this tree a quarter slower to build.
build-asan: deps
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 $(UNITY) \
	  -DKEYHAMMER_SANITIZE=ON -DKEYHAMMER_BUILD_PROGRAMS=OFF -DKEYHAMMER_BENCH=OFF -DKEYHAMMER_WERROR=ON
	cmake --build $(BUILD_ASAN) -j $(JOBS)

# The inner loop: the unit tests alone, natively, in the test command's Linux tree.
check: deps-check
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DKEYHAMMER_WERROR=ON $(UNITY) \
	  -DKEYHAMMER_UNIT_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS) --target keyhammer_unit_tests
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -E end_to_end

test: build build-asan package
	tests/package/check-package.sh $(PACKAGE_DIR)/keyhammer_*.deb $(PACKAGE_DIR)/Keyhammer-*-win64.zip
	cd $(BUILD_ASAN) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -E kwin_end_to_end

# The kde input backend under KWin (kwin_wayland --virtual), in the test command's Linux tree:
# configured again once KWin is there, the suite joins it.
test-kde: deps-kde build
	cmake --build $(BUILD) -j $(JOBS) --target keyhammer_kwin_tests
	cd $(BUILD) && ctest --output-on-failure -R kwin_end_to_end

# The Debian package of the Linux program and a zip of the Windows program, in $(PACKAGE_DIR),
# from the trees the tests build.
package: build
	mkdir -p $(PACKAGE_DIR)
	cd $(BUILD) && cpack -B $(abspath $(PACKAGE_DIR)) >/dev/null
	rm -rf $(PACKAGE_DIR)/_CPack_Packages
	rm -rf $(BUILD_WIN)/zip && mkdir -p $(BUILD_WIN)/zip
	cp $(BUILD_WIN)/Keyhammer.exe README.md LICENSE $(BUILD_WIN)/zip/
	cd $(BUILD_WIN)/zip && cmake -E tar cf $(abspath $(PACKAGE_DIR))/Keyhammer-$$(sed -n 's/^project(Keyhammer VERSION \([0-9.]*\).*/\1/p' $(CURDIR)/CMakeLists.txt)-win64.zip \
	  --format=zip Keyhammer.exe README.md LICENSE

# Each fuzz target for FUZZ_SECONDS on a copy of its seed corpus; fails on any finding.
fuzz: deps-fuzz
	cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DKEYHAMMER_FUZZ=ON -DKEYHAMMER_BUILD_PROGRAMS=OFF -DBUILD_TESTING=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	for target in integer_text:IntegerText ini_write:IniWrite key_name:KeyName text:Text; do \
	  corpus=$(BUILD_FUZZ)/corpus/$${target%%:*}; mkdir -p $$corpus; \
	  cp fuzz/corpus/$${target%%:*}/* $$corpus/; \
	  $(BUILD_FUZZ)/fuzz/fuzz_$${target##*:} -max_total_time=$(FUZZ_SECONDS) \
	    -artifact_prefix=$(BUILD_FUZZ)/ $$corpus || exit 1; \
	done

# Rhythm, latency and footprint against xdotool and xte, a few minutes; writes docs/bench.md.
bench: deps-bench build
	cmake -S . -B $(BUILD) -DKEYHAMMER_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	bench/run-bench.sh $(BUILD) $(BUILD_WIN) docs

# Ten minutes at a 2 ms punch interval: no key event lost or out of turn, memory flat.
SOAK_MINUTES ?= 10
soak: build
	cmake -S . -B $(BUILD) -DKEYHAMMER_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS) --target keyhammer_bench
	bench/run-soak.sh $(BUILD) docs/soak.md $(SOAK_MINUTES)

# The Linux program alone, without the tests.
build-run: deps-run
	cmake -S . -B $(BUILD_RUN) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKEYHAMMER_BENCH=OFF
	cmake --build $(BUILD_RUN) -j $(JOBS) --target keyhammer

# The Linux program on this machine's display; settings go to $(RUN_DIR)/conf.ini.
run: build-run
	@[ -n "$$DISPLAY" ] || { echo "No display: set DISPLAY (or run under xvfb-run); 'make screenshots' shows the window without one."; exit 1; }
	mkdir -p $(RUN_DIR)
	cd $(RUN_DIR) && $(abspath $(BUILD_RUN))/keyhammer

# Keyhammer.exe alone, without the test driver.
build-windows-run: deps-windows
	cmake -S . -B $(BUILD_WIN_RUN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKEYHAMMER_BENCH=OFF
	cmake --build $(BUILD_WIN_RUN) -j $(JOBS) --target Keyhammer

# Keyhammer.exe under Wine on this machine's display; settings go to $(RUN_DIR)/conf.ini.
run-windows: build-windows-run
	@[ -n "$$DISPLAY" ] || { echo "No display: set DISPLAY, or use 'make screenshot-windows'."; exit 1; }
	mkdir -p $(RUN_DIR)
	cd $(RUN_DIR) && wine $(abspath $(BUILD_WIN_RUN))/Keyhammer.exe

# Pictures of both programs' windows on a virtual display, for the README.
screenshots: deps-screenshots build
	tests/wine/screenshot.sh $(BUILD_WIN) docs/keyhammer-windows.png
	tests/x11/screenshot.sh $(BUILD)/keyhammer docs/keyhammer-linux.png
	tests/x11/screenshot.sh $(BUILD)/keyhammer docs/keyhammer-linux-2x.png 192
	tests/wine/screenshot.sh $(BUILD_WIN) docs/keyhammer-options-windows.png menu
	tests/x11/screenshot.sh $(BUILD)/keyhammer docs/keyhammer-options-linux.png menu
	tests/wine/screenshot.sh $(BUILD_WIN) docs/keyhammer-windows-english.png english
	tests/x11/screenshot.sh $(BUILD)/keyhammer docs/keyhammer-linux-english.png english
	tests/wine/screenshot.sh $(BUILD_WIN) docs/keyhammer-options-windows-english.png english-menu
	tests/x11/screenshot.sh $(BUILD)/keyhammer docs/keyhammer-options-linux-english.png english-menu
	tests/wine/tray-screenshot.sh $(BUILD_WIN) docs/keyhammer-tray-windows.png
	tests/x11/tray-screenshot.sh $(BUILD)/keyhammer docs/keyhammer-tray-linux.png
	tests/x11/screenshot.sh $(BUILD)/keyhammer docs/keyhammer-bindings-linux.png bindings
	convert -background none $(BUILD_WIN)/Keyhammer.ico[7] $(BUILD_WIN)/Keyhammer.ico[6] \
	  $(BUILD_WIN)/Keyhammer.ico[3] $(BUILD_WIN)/Keyhammer.ico[0] -gravity south +append \
	  docs/keyhammer-icon.png

clean:
	rm -rf $(BUILD) $(BUILD_WIN) $(BUILD_ASAN) $(BUILD_FUZZ) $(BUILD_RUN) $(BUILD_WIN_RUN) \
	  $(PACKAGE_DIR)
