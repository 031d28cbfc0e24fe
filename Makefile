# Thin front for the two everyday commands; CMake + Ninja do the work.
BUILD ?= build
CMAKE_FLAGS ?=
TEST_ENV = QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QUILLMARK_OPENCL_DEVICE_TYPES=all
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test sanitize bench clean

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/run-console $(BUILD)

test: build
	cd $(BUILD) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS) --timeout 600

# Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DQM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

bench:
	$(MAKE) build BUILD=build-bench CMAKE_FLAGS="-DQM_BUILD_BENCH=ON"

clean:
	rm -rf $(BUILD)
