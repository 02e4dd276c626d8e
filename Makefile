# make play   builds the player with the sample quiz and opens it (under Wine)
# make edit   builds the quiz editor and opens it on the picture sample (under Wine)
# make test   runs every test: native, fuzz, Win32 in Wine, end to end
# make build  builds every tree
# make bench  runs the benchmarks
# make msi    builds the installer build/i686/fobba.msi (signed when FOBBA_SIGN_PFX and FOBBA_SIGN_PASSWORD are set)
SHELL := /bin/bash
JOBS ?= $(shell nproc)
ROOT := $(CURDIR)
CMAKE_QUIET := -DCMAKE_RULE_MESSAGES=OFF -Wno-dev --log-level=WARNING

.PHONY: play edit test build bench msi setup native fuzz wasm i686 x86_64 bench-tree clean

setup:
	@./scripts/setup.sh

native: setup wasm
	@cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Debug $(CMAKE_QUIET) >/dev/null
	@cmake --build build/native -j$(JOBS) -- --no-print-directory -s

fuzz: setup
	@CC=clang CXX=clang++ cmake -S . -B build/fuzz -DFOBBA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_QUIET) >/dev/null
	@cmake --build build/fuzz -j$(JOBS) -- --no-print-directory -s

# The WebAssembly module and the page without a quiz (build/wasm/fobba-web.html);
# the other trees copy the page and test the module.
wasm: setup
	@cmake -S . -B build/wasm -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-wasm.cmake -DCMAKE_BUILD_TYPE=MinSizeRel $(CMAKE_QUIET) >/dev/null
	@cmake --build build/wasm -j$(JOBS) -- --no-print-directory -s

# The build runs quizpack under Wine to make the quizzes, so the prefix comes first.
i686 x86_64: setup wasm
	@./scripts/wine-prefix.sh
	@cmake -S . -B build/$@ -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-$@.cmake -DCMAKE_BUILD_TYPE=Release $(CMAKE_QUIET) >/dev/null
	@cmake --build build/$@ -j$(JOBS) -- --no-print-directory -s

bench-tree: setup
	@cmake -S . -B build/bench -DFOBBA_SANITIZE=OFF -DCMAKE_BUILD_TYPE=Release $(CMAKE_QUIET) >/dev/null
	@cmake --build build/bench -j$(JOBS) -- --no-print-directory -s

build: wasm native fuzz i686 x86_64

test: build
	@./scripts/run-tests.sh

bench: bench-tree i686
	@./scripts/run-benchmarks.sh

msi: i686
	@./scripts/make-msi.sh

play: i686
	@./scripts/play.sh

edit: i686
	@FOBBA_PLAY=quizedit ./scripts/play.sh

clean:
	rm -rf build/wasm build/native build/fuzz build/i686 build/x86_64 build/bench
