# make run   builds the editor and starts it on the demo world.
# make test  builds everything with the sanitizers and runs all tests.
# make install PREFIX=/usr/local  installs the editor (cmake --install).
# make package  builds the Debian package tharnwold-edit_VERSION_ARCH.deb in $(BUILD).
BUILD      ?= build
TEST_BUILD ?= build-test
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
# Ninja when it is there, CMake's default generator otherwise.
GENERATOR  := $(if $(shell command -v ninja 2>/dev/null),-G Ninja,)

.PHONY: run test build install package clean

build:
	./tools/install-deps.sh run
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DTHARN_TESTS=OFF -DTHARN_BENCHMARKS=OFF
	cmake --build $(BUILD) -j $(JOBS)

# The demo world is made only where it is missing: edits saved there stay.
run: build
	mkdir -p $(BUILD)/demo
	$(BUILD)/make-demo-world $(BUILD)/demo
	cd $(BUILD)/demo && ../tharnwold-edit

test:
	./tools/install-deps.sh test
	cmake -S . -B $(TEST_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DTHARN_SANITIZE=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	./tools/install-deps.sh package
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
