# SPDX-License-Identifier: MIT
# The two commands of the README, and a few more for developers.
# Every target installs what is missing first, so a fresh Debian machine needs nothing else.
# Each stage prints one line; its output goes to a log under the build folder and is shown only
# when the stage fails.

# The CMake preset (default, asan, fuzz, bench, windows or web) and its build folder: build for
# default, build-<preset> for the others, as CMakePresets.json names them. `make run PRESET=asan`
# runs the program of the asan build.
PRESET ?= default
BUILD  := $(if $(filter default,$(PRESET)),build,build-$(PRESET))
STEP   := scripts/step.sh
LOGS   := $(BUILD)/logs

# The inner make of cmake --build says nothing of the folders it enters.
MAKEFLAGS += --no-print-directory

.PHONY: deps configure program build test run window-picture readme-pictures clean

# make run needs only what builds and runs the program, and configures without the tests; every
# other target has the tests' tools installed and configures with them, but for the bench preset,
# which builds no tests of its own.
TESTING ?= ON
run: TESTING = OFF
TESTING_SETTING = $(if $(filter bench,$(PRESET)),,-DBUILD_TESTING=$(TESTING))

# Warnings as errors: ZIRKELTON_WERROR=ON, as .ci/run sets it. Off by default, so that a newer
# compiler's new warning does not stop a developer's build. The Windows build is not held to it:
# its compiler warns in the standard library's inlined code as well.
ZIRKELTON_WERROR ?= OFF
WERROR_SETTING = -DZIRKELTON_WERROR=$(if $(filter windows,$(PRESET)),OFF,$(ZIRKELTON_WERROR))

deps:
	@scripts/install-deps.sh $(if $(filter ON,$(TESTING)),--test)

configure: deps
	@$(STEP) "configuring $(BUILD) (preset $(PRESET))" $(LOGS)/configure.log cmake --preset $(PRESET) $(TESTING_SETTING) $(WERROR_SETTING)

# The program alone, without the tests: what run and the pictures need.
program: configure
	@$(STEP) "building $(BUILD)/app/zirkelton" $(LOGS)/build.log cmake --build --preset $(PRESET) --target zirkelton

build: configure
	@$(STEP) "building everything in $(BUILD)" $(LOGS)/build.log cmake --build --preset $(PRESET)

# Every test owns its display servers, folders and ports, so they run side by side, one a core;
# the few that time the program run alone (RUN_SERIAL).
JOBS ?= $(shell nproc)

test: build
	@echo "==> testing $(BUILD) ($(JOBS) at a time)"
	@ctest --preset $(PRESET) -j $(JOBS)

run: program
	@echo "==> starting $(BUILD)/app/zirkelton"
	@$(BUILD)/app/zirkelton

# The C and C++ sources against .clang-format and .clang-tidy, by the build's compile commands.
.PHONY: check-style
check-style: build
	@scripts/install-deps.sh --style
	@scripts/check-style.sh $(BUILD)

# The program and the tool that closes its window by the close box, for the pictures.
.PHONY: program-and-close-tool
program-and-close-tool: configure
	@$(STEP) "building $(BUILD)/app/zirkelton and the close tool" $(LOGS)/build.log \
	  cmake --build --preset $(PRESET) --target zirkelton close_window

# The window at start-up, from the real program under Xvfb, as $(BUILD)/window.png.
window-picture: program-and-close-tool
	@scripts/screenshot.sh $(BUILD)/app/zirkelton $(BUILD)/tests/e2e/close_window $(BUILD)/window.png

# The README's pictures in docs/: the window, each wheel, the scheme "3-2" and a drag (GIF).
readme-pictures: program-and-close-tool
	@scripts/pictures.sh $(BUILD)/app/zirkelton $(BUILD)/tests/e2e/close_window docs

clean:
	@rm -rf $(BUILD)

# Benchmarks, in a build of their own (preset bench: RelWithDebInfo, as the default preset builds
# the program, without the tests).
.PHONY: bench bench-peers bench-build

bench-build:
	@scripts/install-deps.sh --bench
	@$(MAKE) build PRESET=bench

bench: bench-build
	@bench/run.sh build-bench build-bench/results

# The same, with gcolor3, gpick and kcolorchooser installed first to compare with.
bench-peers:
	@scripts/install-deps.sh --peers
	@$(MAKE) bench

# The Debian package, built from the source package in debian/ by dpkg-buildpackage, in
# build-package/. package-check runs lintian on it, installs it with apt-get, runs its autopkgtest
# (the installed program under Xvfb: start, a drag, the close box), and removes it again.
.PHONY: package package-check

package:
	@scripts/install-deps.sh --package
	@scripts/build-package.sh build-package

package-check: package
	@scripts/install-deps.sh --package-check --test
	@scripts/check-package.sh build-package

# The Windows program, cross-built with mingw-w64 (preset windows, in build-windows), with libpng
# cross-built from Debian's source package; test-windows runs its tests under Wine, on an Xvfb and
# in a Wine prefix of their own.
# windows-picture: the window at start-up under Wine, as build-windows/window.png.
# package-windows puts the exe, a readme for Windows users and the licence into
# build-windows/zirkelton-windows.zip. run-windows starts the exe under Wine, in the build's prefix.
.PHONY: windows test-windows windows-picture package-windows run-windows

windows:
	@scripts/install-deps.sh --windows
	@$(MAKE) program PRESET=windows

run-windows: windows
	@echo "==> starting build-windows/app/zirkelton.exe under Wine"
	@mkdir -p build-windows/wine
	@scripts/wine-run.sh build-windows/wine build-windows/app/zirkelton.exe

test-windows:
	@scripts/install-deps.sh --windows
	@$(MAKE) build PRESET=windows
	@scripts/windows-tests.sh build-windows

windows-picture: test-windows
	@scripts/screenshot.sh build-windows/tests/e2e/zirkelton-under-wine build-windows/tests/e2e/close_window build-windows/window.png

package-windows: windows
	@rm -rf build-windows/package && mkdir -p build-windows/package/zirkelton
	@cp build-windows/app/zirkelton.exe LICENSE build-windows/package/zirkelton/
	@cp packaging/windows-readme.txt build-windows/package/zirkelton/README.txt
	@cd build-windows/package && cmake -E tar cf ../zirkelton-windows.zip --format=zip zirkelton
	@echo "==> build-windows/zirkelton-windows.zip"

# The whole test suite under AddressSanitizer with LeakSanitizer and UndefinedBehaviorSanitizer
# (preset asan, in build-asan); the fuzzers, built with clang (preset fuzz, in build-fuzz), run
# FUZZ_SECONDS each by 'make fuzz' and 60 s each by 'make fuzz-ci'; one run of the program under
# valgrind's memcheck.
FUZZ_SECONDS ?= 600

.PHONY: test-sanitize fuzz-build fuzz fuzz-ci memcheck

test-sanitize:
	@$(MAKE) test PRESET=asan

fuzz-build:
	@$(MAKE) build PRESET=fuzz

fuzz: fuzz-build
	@tests/fuzz/run_fuzzers.sh build-fuzz $(FUZZ_SECONDS)

fuzz-ci: fuzz-build
	@tests/fuzz/run_fuzzers.sh build-fuzz 60

memcheck: configure
	@$(STEP) "building the program and the close tool" $(LOGS)/build.log \
	  cmake --build --preset $(PRESET) --target zirkelton close_window
	@tests/robustness/memcheck.sh $(BUILD)/app/zirkelton $(BUILD)/tests/e2e/close_window

# The web build: the program as a page, built with emscripten (preset web, in build-web), with zlib
# and libpng built from Debian's source packages; the site is build-web/site, to be put on any web
# server as it is. run-web serves it on 127.0.0.1 and prints the address; test-web runs the
# numbers' checks under node against the Linux build and the page's tests in headless Chromium.
.PHONY: web run-web test-web web-native-side web-picture bench-web

web:
	@scripts/install-deps.sh --web
	@$(MAKE) configure PRESET=web TESTING=OFF
	@$(STEP) "building the site in build-web/site" build-web/logs/build.log cmake --build --preset web --target zirkelton

run-web: web
	@echo "==> serving build-web/site (Ctrl-C ends it)"
	@/usr/bin/python3 scripts/serve-site.py build-web/site $(or $(PORT),8000)

# What the web build's tests compare with: the Linux build's window at start-up and its numbers.
web-native-side: window-picture
	@$(STEP) "building the native numbers digest" $(LOGS)/build.log cmake --build --preset default --target numbers_digest

test-web:
	@scripts/install-deps.sh --web --test
	@$(MAKE) web-native-side PRESET=default
	@$(MAKE) build PRESET=web
	@echo "==> testing build-web"
	@ctest --preset web -j $(JOBS)

# The page's window at start-up in headless Chromium, as build-web/window.png.
web-picture: web
	@scripts/web-screenshot.py build-web/site build-web/window.png

# The web build's figures (bench/web_page.py) in build-web/results/web.md.
bench-web: web
	@/usr/bin/python3 bench/web_page.py build-web/site build-web/results
