# Aerovane: `make run` and `make test` do the whole set-up on a fresh
# Debian 12 machine: install what is missing, configure, build, generate
# the data, then start the game or run every test.

BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
SAN_BUILD  ?= build-san
CLANG_BUILD ?= build-clang
SOAK_BATTLES ?= 20
SOAK_FRAMES  ?= 3000
SOAK_SEED    ?= 1
# make install / make uninstall: where the game goes, and a staging root
# above it (as packagers use).
PREFIX     ?= /usr/local
DESTDIR    ?=

# Debian packages the build, the game and the tests need.
PACKAGES := \
  build-essential cmake pkg-config \
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev \
  libfluidsynth-dev fluid-soundfont-gm \
  libgtkmm-3.0-dev libsimpleini-dev libcli11-dev libcairo2-dev libpango1.0-dev \
  fonts-ipafont-gothic fonts-dejavu-core fonts-dejavu-extra fonts-aoyagi-kouzan-t \
  googletest libgtest-dev libbenchmark-dev \
  clang libclang-rt-14-dev \
  gettext \
  xvfb xauth \
  desktop-file-utils appstream lintian

# Packages only the tests use: a real browser draws a battle report.
TEST_PACKAGES := chromium

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(if $(filter true,$(CI)),-DAVN_WERROR=ON)

.PHONY: all deps test-deps configure build run test soak fuzz bench clean contact-sheets music-preview \
        install uninstall package package-check replays-clang

all: build

# Installs only what is missing, so a repeated run costs one dpkg query.
deps test-deps: WANTED = $(if $(filter test-deps,$@),$(TEST_PACKAGES),$(PACKAGES))
deps test-deps:
	@missing=$$(dpkg-query -W -f='$${Package} $${Status}\n' $(WANTED) 2>/dev/null \
	  | awk '$$NF == "installed" { print $$1 }' | sort > .deps-present; \
	  for p in $(WANTED); do grep -qx "$$p" .deps-present || echo $$p; done); \
	rm -f .deps-present; \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing packages:" $$missing; \
	  $(SUDO) apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

# Building also generates the data beside the program.
build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The program in $(DESTDIR)$(PREFIX)/bin, its data in share/aerovane, the
# menu entry, icons, metadata and manual page beside; the installed program
# finds its data from its own folder, so the tree runs under any prefix.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# Removes what the last `make install` from this build installed (give it
# the same DESTDIR).
uninstall:
	DESTDIR="$(DESTDIR)" cmake -DMANIFEST=$(BUILD)/install_manifest.txt -P packaging/uninstall.cmake

# The Debian package $(BUILD)/aerovane_VERSION_ARCH.deb.
package: build
	cd $(BUILD) && cpack -G DEB

# The package built, checked with lintian, installed with apt, played by a
# user who is not root, and removed again (see packaging/check_package.sh).
package-check: package
	packaging/check_package.sh $(BUILD)

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  ./$(BUILD)/aerovane; \
	else \
	  echo "No display found: running the game headless for a few seconds, screenshot in $(BUILD)/run.png"; \
	  ./$(BUILD)/aerovane --headless --frames 300 --script tests/shell/title_to_menu.txt \
	    --screenshot $(BUILD)/run.png && echo "Wrote $(BUILD)/run.png"; \
	fi

# The whole suite; tests that need a display get a virtual one.
test: build test-deps
	@cd $(BUILD) && if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	  xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure -j$(JOBS); \
	else \
	  ctest --output-on-failure -j$(JOBS); \
	fi
	@$(MAKE) --no-print-directory replays-clang
	@$(MAKE) --no-print-directory soak
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=0

# The stored replays of tests/replays played back by a clang build as well:
# every compiler must fight the same battles.
replays-clang: deps
	@cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
	@cmake --build $(CLANG_BUILD) -j$(JOBS) --target replay_corpus_tests battle_data
	cd $(CLANG_BUILD) && ctest -R '^Stored/ReplayCorpus' -j$(JOBS) --output-on-failure

# Random battles with the world checked after every frame, built with the
# address and undefined-behaviour sanitizers in their own folder. A faulty
# battle leaves the command that plays it again in $(SAN_BUILD)/soak-faults.
soak: deps
	@cmake -S . -B $(SAN_BUILD) $(CMAKE_FLAGS) -DSANITIZE=address,undefined >/dev/null
	@cmake --build $(SAN_BUILD) -j$(JOBS) --target aerovane_soak battle_data
	cd $(SAN_BUILD) && ./aerovane_soak --battles $(SOAK_BATTLES) --frames $(SOAK_FRAMES) \
	  --seed $(SOAK_SEED) --faults soak-faults

# Fuzz targets (clang, libFuzzer). FUZZ_SECONDS=0 runs each once over its
# seed corpus, as `make test` does.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAVN_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_targets
	@for target in $$(cat $(FUZZ_BUILD)/fuzz/targets.txt 2>/dev/null); do \
	  name=$$(basename $$target); corpus=fuzz/corpus/$${name%_fuzz}; \
	  if [ "$(FUZZ_SECONDS)" = 0 ]; then \
	    echo "fuzz: $$name over its seed corpus"; $$target -runs=0 $$corpus || exit 1; \
	  else \
	    work=$(FUZZ_BUILD)/corpus/$$name; mkdir -p $$work; \
	    $$target -max_total_time=$(FUZZ_SECONDS) $$work $$corpus || exit 1; \
	  fi; \
	done

# Renders every tune through the built-in synthesiser to
# $(BUILD)/music-preview/NAME.wav and prints its peak and RMS levels.
music-preview: configure
	cmake --build $(BUILD) -j$(JOBS) --target sound_data music_preview
	./$(BUILD)/tools/soundgen/music_preview $(BUILD) $(BUILD)/music-preview

bench: BUILD_TYPE = Release
bench: BUILD = build-release
bench: build
	./build-release/bench/kit_bench
	./build-release/bench/world_bench

# Every generated picture at twice its size with its cell numbers, for review.
contact-sheets: configure
	cmake --build $(BUILD) -j$(JOBS) --target assetgen
	./$(BUILD)/tools/assetgen/assetgen $(BUILD) --contact-sheets $(BUILD)/contact-sheets

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SAN_BUILD) $(CLANG_BUILD) build-release
