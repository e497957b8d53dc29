# Two entry points for a new machine: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
CTEST_ARGS ?=

.PHONY: deps configure build run test test-asan bench fuzz install uninstall package clean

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

# `make install [PREFIX=/usr/local] [DESTDIR=D]`; `make uninstall` removes what it put there.
PREFIX ?= /usr/local
install: build
	@DESTDIR=$(if $(DESTDIR),$(abspath $(DESTDIR))) cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing installed from $(BUILD)"; exit 1; }
	@xargs -d '\n' rm -fv < $(BUILD)/install_manifest.txt

# A Debian package of the program in $(BUILD)/, its dependencies from the shared-library scan.
package: build
	@cd $(BUILD) && cpack -G DEB

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b; done

# libFuzzer targets (clang) in build-fuzz/; see tests/fuzz/README.md.
fuzz:
	@scripts/setup-deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBRIM_FUZZ=ON -DBRIM_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_csv_reader fuzz_table_loader

clean:
	rm -rf $(BUILD) build-asan
