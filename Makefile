# make run   builds the editor and starts it on the demo world.
# make test  builds everything with the sanitizers and runs all tests.
BUILD      ?= build
TEST_BUILD ?= build-test
JOBS       ?= $(shell nproc)

.PHONY: run test build clean

build:
	./tools/install-deps.sh run
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTHARN_TESTS=OFF -DTHARN_BENCHMARKS=OFF
	cmake --build $(BUILD) -j $(JOBS)

# The demo world is made only where it is missing: edits saved there stay.
run: build
	mkdir -p $(BUILD)/demo
	$(BUILD)/make-demo-world $(BUILD)/demo
	cd $(BUILD)/demo && ../tharnwold-edit

test:
	./tools/install-deps.sh test
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTHARN_SANITIZE=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
