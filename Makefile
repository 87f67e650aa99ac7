# Wraps CMake (Ninja generator). Every target runs scripts/setup first.
JOBS ?= $(shell nproc)
# Tests run at once by `make test` and `make test-sanitize` (as many as the compile jobs unless set).
TEST_JOBS ?= $(JOBS)
CMAKE_FLAGS ?=
# What `make run` runs: the client and the local game server (the tests and benchmarks are left to `make test`).
RUN_TARGETS = client game_server_main

.PHONY: all setup build run test build-sanitize test-sanitize bench fuzz clean

all: build

setup:
	@scripts/setup

build/build.ninja: | setup
	@cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: setup build/build.ninja
	@cmake --build build -j $(JOBS)

run: setup build/build.ninja
	@cmake --build build -j $(JOBS) --target $(RUN_TARGETS)
	@scripts/run-local build --auto-play

test: build
	@JOBS=$(TEST_JOBS) scripts/run-tests build 300

# The sanitizer tree is built with clang (faster to compile and to start than g++'s sanitizer builds, and it
# keeps the code compiling with clang); it also builds the fuzz targets, which CI runs there.
build-sanitize/build.ninja: | setup
	@scripts/setup clang
	@CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON \
		-DGAME_FUZZ=ON $(CMAKE_FLAGS) >/dev/null

build-sanitize: setup build-sanitize/build.ninja
	@cmake --build build-sanitize -j $(JOBS)

test-sanitize: build-sanitize
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		JOBS=$(TEST_JOBS) scripts/run-tests build-sanitize 600

build-release/build.ninja: | setup
	@cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

bench: setup build-release/build.ninja
	@cmake --build build-release -j $(JOBS)
	@for b in build-release/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2; done

# libFuzzer targets in build-fuzz/ (clang), each run on its corpus; FUZZ_RUNS sets the executions per target.
fuzz: setup
	@JOBS=$(JOBS) CMAKE_FLAGS="$(CMAKE_FLAGS)" scripts/fuzz

clean:
	rm -rf build build-sanitize build-release build-fuzz
