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
