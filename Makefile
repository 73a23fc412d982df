# The two commands of the README, and a few more for developers.
# Every target installs what is missing first, so a fresh Debian machine needs nothing else.

PRESET ?= default
BUILD  := build

.PHONY: deps build test run screenshot clean

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET)

test: build
	@ctest --preset $(PRESET)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display to show the window on (DISPLAY and WAYLAND_DISPLAY are unset); try 'make screenshot'."; \
	  exit 1; \
	fi
	@$(BUILD)/app/zirkelton

screenshot: build
	@scripts/screenshot.sh $(BUILD)/app/zirkelton $(BUILD)/screenshot.png

clean:
	@rm -rf $(BUILD)

# Benchmarks, in a build of their own (RelWithDebInfo, as the default preset builds the program).
BENCH_BUILD := build-bench

.PHONY: bench bench-peers bench-build

bench-build:
	@scripts/install-deps.sh --bench
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DZIRKELTON_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j 2

bench: bench-build
	@bench/run.sh $(BENCH_BUILD) $(BENCH_BUILD)/results

# The same, with gcolor3, gpick and kcolorchooser installed first to compare with.
bench-peers:
	@scripts/install-deps.sh --peers
	@$(MAKE) --no-print-directory bench

# The Debian package from the tests' build, as build/zirkelton_<version>_<arch>.deb; package-check
# runs lintian on it, installs it with apt-get, starts and closes the installed program, removes it.
.PHONY: package package-check

package: build
	@scripts/install-deps.sh --package
	@rm -f $(BUILD)/zirkelton_*.deb
	@cd $(BUILD) && cpack -G DEB

package-check: package
	@scripts/check-package.sh $(BUILD)

# The README's pictures in docs/: the window, each wheel, the scheme "3-2" and a drag (GIF).
.PHONY: screenshots

screenshots: build
	@scripts/pictures.sh $(BUILD)/app/zirkelton docs

# The whole test suite under AddressSanitizer with LeakSanitizer and UndefinedBehaviorSanitizer
# (preset asan, in build-asan); the fuzzers, built with clang (preset fuzz, in build-fuzz), run
# FUZZ_SECONDS each by 'make fuzz' and 60 s each by 'make fuzz-ci'; one run of the program under
# valgrind's memcheck.
FUZZ_SECONDS ?= 600

.PHONY: test-sanitize fuzz-build fuzz fuzz-ci memcheck

test-sanitize: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan

fuzz-build: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz

fuzz: fuzz-build
	@tests/fuzz/run_fuzzers.sh build-fuzz $(FUZZ_SECONDS)

fuzz-ci: fuzz-build
	@tests/fuzz/run_fuzzers.sh build-fuzz 60

memcheck: build
	@tests/robustness/memcheck.sh $(BUILD)/app/zirkelton $(BUILD)/tests/e2e/close_window
