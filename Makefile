# Thin front for the two everyday commands; CMake + Ninja do the work.
BUILD ?= build
CMAKE_FLAGS ?=
TEST_ENV = QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QUILLMARK_OPENCL_DEVICE_TYPES=all QUILLMARK_PIN_WORKERS=0
JOBS ?= $(shell nproc)

.PHONY: deps dev-deps configure build programs run test sanitize bench repeatability fuzz-build fuzz fuzz-regression clean

deps:
	scripts/install-deps

# What only the bench harnesses and the development tools need.
dev-deps:
	scripts/install-deps --dev

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The programs and the archive only: `make run` never runs the test programs.
programs: configure
	cmake --build $(BUILD) -j $(JOBS) --target programs

run: programs
	scripts/run-console $(BUILD)

test: build
	cd $(BUILD) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS) --timeout 300

# Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer. Every test
# of every suite runs, but each suite in SANITIZE_SHARDS processes rather than
# one process per test: under the sanitizers starting a process that brings up
# the web engine or the OpenCL runtime costs more than most tests.
SANITIZE_SHARDS ?= 4
sanitize:
	$(MAKE) test BUILD=build-asan \
	  CMAKE_FLAGS="-DQM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DQM_TEST_SHARDS=$(SANITIZE_SHARDS)"

bench: dev-deps
	$(MAKE) build BUILD=build-bench CMAKE_FLAGS="-DQM_BUILD_BENCH=ON"

# Back-to-back console runs and a table of how well their scores agree.
# RUNS (default 5) and ARGS (passed to quillmark4, e.g. ARGS="--section 1").
RUNS ?= 5
ARGS ?=
repeatability: build dev-deps
	scripts/repeatability -n $(RUNS) -b $(BUILD) -- $(ARGS)

# libFuzzer targets (tests/fuzz) in their own clang build with the sanitizers.
# `make fuzz` runs each for FUZZ_SECONDS, FUZZ_JOBS targets at a time; any
# crash, leak, sanitizer report, input slower than 1 s, growth past 512 MiB or
# unbounded allocation stacks (see tests/fuzz/run-fuzzers) fails it. `make fuzz-regression` is the short pass CI runs from the committed
# seed corpora.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
FUZZ_JOBS ?= $(JOBS)
FUZZ_TIMEOUT ?= 1

fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DQM_FUZZ=ON -DCMAKE_C_COMPILER=clang-14 \
	  -DCMAKE_CXX_COMPILER=clang++-14 $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

fuzz: fuzz-build
	FUZZ_JOBS=$(FUZZ_JOBS) FUZZ_TIMEOUT=$(FUZZ_TIMEOUT) tests/fuzz/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The regression pass looks for crashes and findings on the committed corpus;
# its per-input limit leaves room for a small, busy CI machine (the largest seed
# document takes over a second there), while `make fuzz` keeps hunting inputs
# slower than one second.
fuzz-regression:
	$(MAKE) fuzz FUZZ_SECONDS=20 FUZZ_TIMEOUT=5

# Every build tree the targets above make.
clean:
	rm -rf $(BUILD) build-asan build-bench $(FUZZ_BUILD)
