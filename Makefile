# make run   builds the editor and starts it on the demo world in demo/.
# make test  builds everything with the sanitizers and runs all tests.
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
BUILD      ?= build
TEST_BUILD ?= build-test
WIN_BUILD  ?= build-win
WEB_BUILD  ?= build-web
WEB_PORT   ?= 8080
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
# Ninja when it is there, CMake's default generator otherwise. The shell
# decides when a build tree is first configured, after the packages (Ninja
# among them) were installed; a configured tree keeps its generator, as CMake
# allows no other.
generator = $$(test -f $(1)/CMakeCache.txt || ! command -v ninja >/dev/null 2>&1 || echo -G Ninja)
# Wine keeps its own Windows folder in the build tree; its first start makes it.
WINE_ENV    = WINEPREFIX=$(abspath $(WIN_BUILD))/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

.PHONY: run test build install uninstall package clean windows test-windows web serve-web test-web measure-web fuzz

build:
	./tools/install-deps.sh run
	cmake -S . -B $(BUILD) $(call generator,$(BUILD)) -DCMAKE_BUILD_TYPE=Release -DTHARN_TESTS=OFF -DTHARN_BENCHMARKS=OFF
	cmake --build $(BUILD) -j $(JOBS)

# The demo world is made only where it is missing, in demo/ beside the build
# trees (and not in git), so edits and screenshots saved there outlive make clean.
RUN_DEMO ?= demo
run: build
	mkdir -p $(RUN_DEMO)
	$(BUILD)/make-demo-world $(RUN_DEMO)
	cd $(RUN_DEMO) && $(abspath $(BUILD))/tharnwold-edit

test:
	./tools/install-deps.sh test
	$(CONFIGURE_TEST_BUILD)
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

CONFIGURE_TEST_BUILD = cmake -S . -B $(TEST_BUILD) $(call generator,$(TEST_BUILD)) -DCMAKE_BUILD_TYPE=Debug -DTHARN_SANITIZE=ON

# SDL is built once, at the first configuration of $(WIN_BUILD).
windows:
	./tools/install-deps.sh windows
	CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) cmake -S . -B $(WIN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DTHARN_BENCHMARKS=OFF
	cmake --build $(WIN_BUILD) -j $(JOBS)

# The unit tests, then the editor in a window, under Wine; the window's
# pictures, files and endings are compared with the Linux headless program's.
# Of the Linux end-to-end scripts, those of the command line, the window,
# keys, endings, close guard, screenshots and recovery run here too, and the zip's own.
WINE_E2E_SCRIPTS = tests/e2e/cli_test.sh tests/e2e/wine/editor_test.sh tests/e2e/menu_picture_test.sh \
  tests/e2e/keys_test.sh tests/e2e/endings_test.sh tests/e2e/close_guard_test.sh tests/e2e/screenshot_test.sh \
  tests/e2e/recovery_test.sh tests/e2e/wine/zip_test.sh
test-windows: windows
	./tools/install-deps.sh test-windows
	cmake --build $(WIN_BUILD) -j $(JOBS) --target tharnwold_tests tharnwold_sdl_tests
	$(CONFIGURE_TEST_BUILD)
	cmake --build $(TEST_BUILD) -j $(JOBS) --target render-headless make-demo-world send-close-request
	test -f $(WIN_BUILD)/wine/system.reg || { $(WINE_ENV) wineboot -i && $(WINE_ENV) wineserver -w; }
	$(WINE_ENV) wine $(WIN_BUILD)/tests/tharnwold_tests.exe --gtest_brief=1
	$(WINE_ENV) wine $(WIN_BUILD)/tests/tharnwold_sdl_tests.exe --gtest_brief=1
	for script in $(WINE_E2E_SCRIPTS); do \
	  $(WINE_ENV) THARN_EDITOR_EXE=$(abspath $(WIN_BUILD))/tharnwold-edit.exe \
	    THARN_EDITOR=$(abspath tests/e2e/wine/wine_editor.sh) \
	    THARN_RENDER_HEADLESS=$(abspath $(TEST_BUILD))/render-headless \
	    THARN_SEND_CLOSE=$(abspath $(TEST_BUILD))/tests/e2e/send-close-request \
	    THARN_MAKE_DEMO_WORLD=$(abspath $(TEST_BUILD))/make-demo-world \
	    THARN_CLI_EXE=$(abspath $(WIN_BUILD))/tharnwold.exe THARN_CLI=$(abspath tests/e2e/wine/wine_cli.sh) \
	    THARN_ZIP=$$(ls -t $(abspath $(WIN_BUILD))/tharnwold-edit-*-win64.zip | head -n 1) \
	    bash $$script || exit 1; \
	done

# A tree of its own, made with clang: libFuzzer is clang's. Each target runs
# from its seeds in fuzz/corpus/; what it finds stays in $(FUZZ_BUILD).
fuzz:
	./tools/install-deps.sh fuzz
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(call generator,$(FUZZ_BUILD)) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTHARN_FUZZ=ON -DTHARN_TESTS=OFF -DTHARN_BENCHMARKS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz
	./tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Debian's emcc runs node with the modules of Debian's own node, which
# another node on PATH does not look for by itself.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs
# Emscripten's loader takes node's own fetch where there is one, and that
# cannot read a .wasm by its path.
NODE = node --no-experimental-fetch

web:
	./tools/install-deps.sh web
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD) $(call generator,$(WEB_BUILD)) -DCMAKE_BUILD_TYPE=Release \
	  -DTHARN_WITH_LIBSPECTRUM=OFF -DTHARN_BENCHMARKS=OFF >/dev/null
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

serve-web: web
	node tools/serve-web.mjs $(WEB_BUILD)/site $(WEB_PORT)

# The unit suite under node, in Emscripten's own file system; left out are
# the tests that need what it has not: a shell on the same files, hard
# links, locks between processes, and glibc's words for errors (Emscripten's
# C library has its own).
# Then the page in headless Chromium, against the native headless program.
WEB_UNIT_FILTER = -MakeDemoWorld.SnapshotToolsAcceptTheSnapshot:Recovery.ALockedCopyIsLeftAloneAndOffersNothing:$\
WorldFileFailures.ASaveOverTheTemplateIsRefused:$\
WorldFileFailures.AnExecutableSaveOverItsTemplateIsRefused:WorldFileFailures.TheReasonSaysWhatWentWrong
test-web: web
	./tools/install-deps.sh test-web
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target tharnwold_tests
	cd $(WEB_BUILD) && $(NODE) tests/tharnwold_tests.js --gtest_brief=1 --gtest_filter=$(WEB_UNIT_FILTER)
	$(CONFIGURE_TEST_BUILD)
	cmake --build $(TEST_BUILD) -j $(JOBS) --target render-headless make-demo-world
	cd tests/web && npm ci --no-audit --no-fund --ignore-scripts
	for test in page_test touch_test; do \
	  THARN_SITE=$(abspath $(WEB_BUILD))/site THARN_RENDER_HEADLESS=$(abspath $(TEST_BUILD))/render-headless \
	    THARN_MAKE_DEMO_WORLD=$(abspath $(TEST_BUILD))/make-demo-world node tests/web/$$test.mjs || exit 1; \
	done

# The page's figures: size, start, idle and key costs, the editor's pass.
measure-web: web
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target web-editor-pass
	cd tests/web && npm ci --no-audit --no-fund --ignore-scripts
	node tools/measure-web.mjs $(WEB_BUILD)/site $(WEB_BUILD)/bench/web-editor-pass.js

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# What the last make install from $(BUILD) wrote, as its manifest lists it.
uninstall:
	./tools/uninstall.sh $(BUILD)/install_manifest.txt $(PREFIX)

package: build
	./tools/install-deps.sh package
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(WIN_BUILD) $(WEB_BUILD) $(FUZZ_BUILD)
