# make run   builds the editor and starts it on the demo world in demo/, loaded.
# make test  builds everything with the sanitizers and runs all tests.
# make deps  installs the packages those two need; each target installs
#            what it needs itself (make deps-MODE: those of one build, MODE
#            as tools/install-deps.sh names it).
# make install PREFIX=/usr/local  installs the editor (cmake --install).
# make uninstall PREFIX=/usr/local  removes what make install put there.
# make package  builds the Debian package tharnwold-edit_VERSION_ARCH.deb in $(BUILD).
# make windows       cross-builds the Windows programs and their zip.
# make test-windows  runs the Windows tests under Wine.
# make web        builds the web page into $(WEB_BUILD)/site.
# make serve-web  serves it on http://127.0.0.1:8080/.
# make test-web   runs the unit tests under node and the page's tests in headless Chromium.
# make measure-web  prints the page's figures.
# make fuzz FUZZ_SECONDS=N  builds the fuzz targets (clang, libFuzzer) and runs each N seconds.
# Each build tree is a preset of CMakePresets.json (release in build/,
# test in build-test/, windows in build-win/, web in build-web/, fuzz in
# build-fuzz/), which IDEs open as they are; the targets here are a front on
# cmake --preset, cmake --build --preset and ctest --preset.
BUILD      = build
TEST_BUILD = build-test
WIN_BUILD  = build-win
WEB_BUILD  = build-web
FUZZ_BUILD = build-fuzz
WEB_PORT   ?= 8080
FUZZ_SECONDS ?= 20
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
# Configures the tree of preset $(1) in $(2). A configured tree keeps its
# generator, as CMake allows no other; a new one gets the presets' Ninja,
# or CMake's default where Ninja is not installed (a system without dpkg).
configure = generator=$$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' $(2)/CMakeCache.txt 2>/dev/null); \
  [ -n "$$generator" ] || { command -v ninja >/dev/null 2>&1 && generator=Ninja || generator="Unix Makefiles"; }; \
  cmake --preset $(1) -G "$$generator"

DEPS_MODES = run test package windows test-windows web test-web fuzz
.PHONY: deps $(addprefix deps-,$(DEPS_MODES)) run test build install uninstall package clean \
  windows test-windows web serve-web test-web measure-web fuzz

deps: deps-test
$(addprefix deps-,$(DEPS_MODES)):
	./tools/install-deps.sh $(@:deps-%=%)

# SDL is fetched and built once, at the first configuration of each tree
# (cmake/third_party.cmake, cmake/sdl2_static.cmake).
build: deps-run
	export CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS); $(call configure,release,$(BUILD))
	cmake --build --preset release -j $(JOBS)

# The demo world is made only where it is missing, in demo/ beside the build
# trees (and not in git), so edits and screenshots saved there outlive make clean.
RUN_DEMO ?= demo
run: build
	mkdir -p $(RUN_DEMO)
	$(BUILD)/make-demo-world $(RUN_DEMO)
	cd $(RUN_DEMO) && $(abspath $(BUILD))/tharnwold-edit l1.sna

test: deps-test
	export CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS); $(call configure,test,$(TEST_BUILD))
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)

# SDL is fetched and built once, at the first configuration of $(WIN_BUILD).
windows: deps-windows
	export CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS); $(call configure,windows,$(WIN_BUILD))
	cmake --build --preset windows -j $(JOBS)

# The unit tests, then the editor in a window, under Wine (ctest --preset
# windows; tests/e2e/scripts.cmake lists the scripts): the window's pictures,
# files and endings are compared with the Linux headless program's, which
# the test tree builds.
test-windows: windows deps-test-windows
	cmake --build --preset windows-tests -j $(JOBS)
	$(call configure,test,$(TEST_BUILD))
	cmake --build --preset test -j $(JOBS) --target render-headless make-demo-world send-close-request
	ctest --preset windows

# A tree of its own, made with clang: libFuzzer is clang's. Each target runs
# from its seeds in fuzz/corpus/; what it finds stays in $(FUZZ_BUILD).
fuzz: deps-fuzz
	$(call configure,fuzz,$(FUZZ_BUILD))
	cmake --build --preset fuzz -j $(JOBS)
	./tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The web preset runs Emscripten's toolchain itself (and node, for the unit
# tests, with the modules of Debian's own node, which another node on PATH
# does not look for by itself).
web: deps-web
	$(call configure,web,$(WEB_BUILD)) -DTHARN_NATIVE_TOOLS_DIR=$(abspath $(TEST_BUILD)) >/dev/null
	cmake --build --preset web -j $(JOBS)

serve-web: web
	node tools/serve-web.mjs $(WEB_BUILD)/site $(WEB_PORT)

# The tests of the web tree, through ctest: the unit suite under node, in
# Emscripten's own file system (the tests that need what it has not skip
# themselves, and say why); the site's server; and the page in headless
# Chromium, against the native headless program, which the test tree builds.
test-web: web deps-test-web
	cmake --build --preset web-tests -j $(JOBS)
	$(call configure,test,$(TEST_BUILD))
	cmake --build --preset test -j $(JOBS) --target render-headless make-demo-world
	cd tests/web && npm ci --no-audit --no-fund --ignore-scripts
	ctest --preset web -j $(JOBS)

# The page's figures: size, start, idle and key costs, the editor's pass.
measure-web: web
	cmake --build --preset web -j $(JOBS) --target web-editor-pass
	cd tests/web && npm ci --no-audit --no-fund --ignore-scripts
	node tools/measure-web.mjs $(WEB_BUILD)/site $(WEB_BUILD)/bench/web-editor-pass.js

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# What the last make install from $(BUILD) wrote, as its manifest lists it.
uninstall:
	./tools/uninstall.sh $(BUILD)/install_manifest.txt $(PREFIX)

package: build deps-package
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(WIN_BUILD) $(WEB_BUILD) $(FUZZ_BUILD)
