# The two set-up commands: `make run` and `make test`. Both install what is missing first.
JOBS    ?= $(shell nproc)
RELEASE := build/release
ASAN    := build/asan
FUZZ    := build/fuzz

.PHONY: deps build build-asan build-fuzz run test test-sanitize bench package clean

deps:
	@tools/install-deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build $(RELEASE) -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build $(ASAN) -j $(JOBS)

# The libFuzzer target, built with clang and the sanitizers in a tree of its own.
build-fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build $(FUZZ) --target fuzz_loadvalues -j $(JOBS)

run: build
	tools/run.sh $(RELEASE)/velantro

# The whole suite on the release build, the chart-loading fuzzer, then the whole suite again under
# AddressSanitizer and UBSan.
test: build build-asan build-fuzz
	cd $(RELEASE) && ctest --output-on-failure -j $(JOBS)
	cd $(FUZZ) && ctest -R fuzz_ --output-on-failure
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

test-sanitize: build-asan
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

bench: build
	tools/bench.sh $(RELEASE)

package: build
	cd $(RELEASE) && cpack -G DEB

clean:
	rm -rf build
