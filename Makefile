# The two set-up commands: `make run` and `make test`. Both install what is missing first.
JOBS    ?= $(shell nproc)
RELEASE := build/release
ASAN    := build/asan

.PHONY: deps build build-asan run test test-sanitize bench package clean

deps:
	@tools/install-deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build $(RELEASE) -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build $(ASAN) -j $(JOBS)

run: build
	tools/run.sh $(RELEASE)/ui/velantro

# The whole suite on the release build, then again under AddressSanitizer and UBSan.
test: build build-asan
	cd $(RELEASE) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

test-sanitize: build-asan
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

bench: build
	tools/bench.sh $(RELEASE)

package: build
	cd $(RELEASE) && cpack -G DEB

clean:
	rm -rf build
