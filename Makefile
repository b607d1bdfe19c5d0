# Two entry points: `make play` and `make test`. Both install what they need first.
JOBS ?= $(shell nproc)
PRESET ?= release

.PHONY: play test deps build asan-test bench lint fuzz soak clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	@scripts/play

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

asan-test: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target fuzz_all
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz

SOAK_FRAMES ?= 20000
soak: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target zevivor
	@SOAK_FRAMES=$(SOAK_FRAMES) scripts/soak

lint: deps
	@scripts/lint

bench: build
	@for b in build/$(PRESET)/bench/bench_*; do $$b; done

clean:
	rm -rf build
