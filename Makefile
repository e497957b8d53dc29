# Two entry points for a new machine: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
CTEST_ARGS ?=

.PHONY: deps configure build run test test-asan bench fuzz clean

deps:
	@scripts/setup-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/brimwick

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) $(CTEST_ARGS)

test-asan:
	@$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DBRIM_SANITIZE=ON -DBRIM_BENCH=OFF"

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b; done

# libFuzzer targets (clang) in build-fuzz/; see tests/fuzz/README.md.
fuzz:
	@scripts/setup-deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBRIM_FUZZ=ON -DBRIM_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_csv_reader fuzz_table_loader

clean:
	rm -rf $(BUILD) build-asan
