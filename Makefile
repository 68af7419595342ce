# Kestrova: `make run` builds and starts the program, `make test` builds and runs every test,
# `make sanitize` builds and runs every test under AddressSanitizer and UBSan (in build-asan/).
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
ASAN_BUILD ?= build-asan
# The sanitizer runtime of this compiler may take a block of a library's thread-local storage for
# an old C library's, by where malloc happened to put it, and its leak check then crashes at exit
# now and then ("Tracer caught signal 11"). Without that interception the check still reaches what
# those blocks point to, through each thread's own storage.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The fuzz targets of the document readers: their own clang build; in `make test` the inputs each
# runs after its corpus from a fixed seed (whole documents a share of them), in `make fuzz` their
# seconds in all from a random start.
FUZZ_BUILD ?= $(BUILD)-fuzz
FUZZ_INPUTS ?= 4000
FUZZ_SECONDS ?= 60
# Warnings are errors in every build made here, as in CI; WERROR=OFF builds in spite of them. A
# build folder configured otherwise is configured again.
WERROR ?= ON
# Configures $(1) with the given CMake arguments unless it is configured already with WERROR's value.
configure_in = if ! grep -qx 'KESTROVA_WERROR:BOOL=$(WERROR)' $(1)/CMakeCache.txt 2>/dev/null || \
		[ ! -f $(1)/build.ninja ]; then cmake -S . -B $(1) -G Ninja -DKESTROVA_WERROR=$(WERROR) $(2); fi

.PHONY: all deps configure build test sanitize fuzz fuzz-build bench run clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@$(call configure_in,$(BUILD),-DCMAKE_BUILD_TYPE=$(BUILD_TYPE))

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz-build
	scripts/run-fuzzers.sh $(FUZZ_BUILD) fixed $(FUZZ_INPUTS)

fuzz: fuzz-build
	scripts/run-fuzzers.sh $(FUZZ_BUILD) random $(FUZZ_SECONDS)

fuzz-build: deps
	@export CC=clang CXX=clang++; $(call configure_in,$(FUZZ_BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTROVA_FUZZ=ON)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_model_inputs fuzz_feed_rows fuzz_session_files fuzz_feedbank_files

run: build
	$(BUILD)/bin/kestrova

sanitize: deps
	@$(call configure_in,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DKESTROVA_SANITIZE=ON)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bin/bench_*; do $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
