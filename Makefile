# Quenvar: `make run` builds and starts the program, `make test` runs the whole suite.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_MINUTES ?= 10
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
PREFIX ?= /usr/local

.PHONY: all deps build run test test-sanitize fuzz fuzz-deps bench-startup bench-runner bench-import install \
	package clean

all: build

deps:
	@sh scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) -DCMAKE_INSTALL_PREFIX=$(PREFIX)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD)

run: build
	./$(BUILD)/app/quenvar

test: build
	ctest --test-dir $(BUILD) --output-on-failure
	$(MAKE) test-sanitize

# The core once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENVAR_SANITIZE=ON \
		-DQUENVAR_BUILD_GUI=OFF -DQUENVAR_BENCHMARKS=OFF
	cmake --build $(SANITIZE_BUILD)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -L core

# The open -> save -> open round trip, the phasor line, the COMTRADE reader with its analysis
# and the spectrum table reader, under libFuzzer, ASan and UBSan (clang), for FUZZ_MINUTES
# minutes each; what they find lands in tests/fuzz/regressions, lineregressions,
# comtraderegressions and tableregressions for make test.
fuzz-deps:
	@sh scripts/install-fuzz-deps.sh

fuzz: deps fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_COMPILER=clang++ -DQUENVAR_SANITIZE=ON -DQUENVAR_FUZZ=ON \
		-DQUENVAR_BUILD_GUI=OFF -DQUENVAR_BENCHMARKS=OFF
	cmake --build $(FUZZ_BUILD) --target fuzz_sheetroundtrip fuzz_phasorline fuzz_comtrade \
		fuzz_spectrumtable
	sh tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_MINUTES) sheetroundtrip
	sh tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_MINUTES) phasorline
	sh tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_MINUTES) comtrade
	sh tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_MINUTES) spectrumtable

# Time to the first shown window and its memory, against a minimal Qt window; never in CTest.
bench-startup: build
	sh bench/startup.sh $(BUILD)

bench-runner: build
	sh bench/manysheets.sh $(BUILD)

# A record of 800,000 values imported, against numpy doing the same reading and transform.
bench-import: build
	sh bench/import.sh $(BUILD)

install: build
	cmake --install $(BUILD)

# The Debian package quenvar_VERSION_ARCH.deb in $(BUILD), checked by lintian.
package: build
	cmake --build $(BUILD) --target package
	lintian --fail-on error $(BUILD)/quenvar_*.deb

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
