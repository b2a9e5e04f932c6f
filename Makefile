# make run   builds the program and starts it on the bundled sample document;
#            Ctrl+C ends it quietly and removes the copy it worked on.
# make test  builds and runs every test: once plain with warnings as errors,
#            once under AddressSanitizer and UndefinedBehaviorSanitizer.
# make fuzz  builds the libFuzzer targets with clang and runs each for
#            FUZZ_SECONDS seconds on its seed inputs (fuzz/corpus/<target>).
# make check-libcxx  compiles every source (tests, benchmark and fuzz
#            targets included) with clang against libc++, the standard
#            library of macOS, without linking: Debian's Qt is built for
#            libstdc++.
# Each installs the Debian packages it needs when they are missing.

JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
LIBCXX_BUILD ?= build-libcxx
FUZZ_SECONDS ?= 25
PACKAGES = cmake make g++ qt6-base-dev libgtest-dev
# Without a display the sample runs under a virtual X server.
RUN_PACKAGES = fonts-dejavu-core xdg-utils $(if $(DISPLAY)$(WAYLAND_DISPLAY),,xvfb xauth)
# clang 14 and its runtime libraries, libFuzzer among them.
FUZZ_PACKAGES = clang libclang-rt-14-dev
# What the tests that need a real X server (the primary selection, text laid
# out as on a desktop) start it with.
TEST_PACKAGES = xvfb xauth fonts-dejavu-core
# libc++ and its ABI library, for make check-libcxx.
LIBCXX_PACKAGES = $(FUZZ_PACKAGES) libc++-14-dev libc++abi-14-dev

.PHONY: all deps build run test test-plain test-asan fuzz check-libcxx bench clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES) $(EXTRA_PACKAGES); do \
	  [ "$$(dpkg-query -W -f='$${db:Status-Status}' $$p 2>/dev/null)" = installed ] || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" -ne 0 ]; then echo "Missing packages:$$missing; install them as root." >&2; exit 1; fi; \
	  echo "Installing:$$missing"; \
	  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

run: EXTRA_PACKAGES = $(RUN_PACKAGES)
run: build
	examples/run-sample.sh $(BUILD)/quorvane

test test-plain test-asan: EXTRA_PACKAGES = $(TEST_PACKAGES)
test: test-plain test-asan

test-plain: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_WERROR=ON -DQUORVANE_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# New inputs that a run finds go to $(FUZZ_BUILD)/corpus/<target>, never
# into the committed seeds; a failing input goes to $(FUZZ_BUILD)/crashes/.
fuzz: EXTRA_PACKAGES = $(FUZZ_PACKAGES)
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQUORVANE_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@set -e; for t in $$(cat $(FUZZ_BUILD)/fuzz/targets.txt); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/crashes; \
	  echo "== $$t: $(FUZZ_SECONDS) s"; \
	  if ! UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 $(FUZZ_BUILD)/fuzz/$$t \
	      -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	      -artifact_prefix=$(FUZZ_BUILD)/crashes/$$t- $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t \
	      > $(FUZZ_BUILD)/$$t.log 2>&1; then \
	    tail -n 60 $(FUZZ_BUILD)/$$t.log; echo "$$t failed; the input is in $(FUZZ_BUILD)/crashes/" >&2; exit 1; \
	  fi; \
	  grep -E 'stat::(number_of_executed_units|new_units_added)' $(FUZZ_BUILD)/$$t.log; \
	done

# Two configurations, as clang against libc++: the program with its tests
# and benchmark, and the fuzz targets. Each of their source files is then
# parsed with the flags that its build gives it.
check-libcxx: EXTRA_PACKAGES = $(LIBCXX_PACKAGES)
check-libcxx: deps
	cmake -S . -B $(LIBCXX_BUILD)/program -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_WERROR=ON \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
	cmake -S . -B $(LIBCXX_BUILD)/fuzz -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_WERROR=ON -DQUORVANE_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
	cmake "-DBUILDS=$(LIBCXX_BUILD)/program;$(LIBCXX_BUILD)/fuzz" -DOUTPUT=$(LIBCXX_BUILD)/commands.txt \
	  -P cmake/SyntaxOnlyCommands.cmake
	@if xargs -d '\n' -n 1 -P $(JOBS) sh -c < $(LIBCXX_BUILD)/commands.txt; then \
	  echo "Every source compiles with libc++."; \
	else echo "Sources above do not compile with libc++." >&2; exit 1; fi

bench: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/quorvane_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(LIBCXX_BUILD)
