# make run   builds the editor and starts it on the demo world in demo/.
# make test  builds everything with the sanitizers and runs all tests.
# make install PREFIX=/usr/local  installs the editor (cmake --install).
# make uninstall PREFIX=/usr/local  removes what make install put there.
# make package  builds the Debian package tharnwold-edit_VERSION_ARCH.deb in $(BUILD).
# make windows       cross-builds the Windows programs and their zip.
# make test-windows  runs the Windows tests under Wine.
BUILD      ?= build
TEST_BUILD ?= build-test
WIN_BUILD  ?= build-win
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
# Ninja when it is there, CMake's default generator otherwise. The shell
# decides when a build tree is first configured, after the packages (Ninja
# among them) were installed; a configured tree keeps its generator, as CMake
# allows no other.
generator = $$(test -f $(1)/CMakeCache.txt || ! command -v ninja >/dev/null 2>&1 || echo -G Ninja)
# Wine keeps its own Windows folder in the build tree; its first start makes it.
WINE_ENV    = WINEPREFIX=$(abspath $(WIN_BUILD))/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

.PHONY: run test build install uninstall package clean windows test-windows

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
# keys, endings, close guard and screenshots run here too, and the zip's own.
WINE_E2E_SCRIPTS = tests/e2e/cli_test.sh tests/e2e/wine/editor_test.sh tests/e2e/menu_picture_test.sh \
  tests/e2e/keys_test.sh tests/e2e/endings_test.sh tests/e2e/close_guard_test.sh tests/e2e/screenshot_test.sh \
  tests/e2e/wine/zip_test.sh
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

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# What the last make install from $(BUILD) wrote, as its manifest lists it.
uninstall:
	./tools/uninstall.sh $(BUILD)/install_manifest.txt $(PREFIX)

package: build
	./tools/install-deps.sh package
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(WIN_BUILD)
