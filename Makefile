# make run   builds the program and starts it on the bundled sample document.
# make test  builds and runs every test: once plain with warnings as errors,
#            once under AddressSanitizer and UndefinedBehaviorSanitizer.
# Each installs the Debian packages it needs when they are missing.

JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
PACKAGES = cmake make g++ qt6-base-dev libgtest-dev
# Without a display the sample runs under a virtual X server.
RUN_PACKAGES = fonts-dejavu-core xdg-utils $(if $(DISPLAY)$(WAYLAND_DISPLAY),,xvfb xauth)

.PHONY: all deps build run test test-plain test-asan bench clean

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

test: test-plain test-asan

test-plain: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_WERROR=ON -DQUORVANE_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

bench: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/quorvane_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
