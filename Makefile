# Varnel Text Editor - the two entry points:
#   make run    installs what is missing, builds and starts the program
#   make test   installs what is missing, builds and runs every test
BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
# Where `make install` puts the program (DESTDIR=... stages it below another root).
PREFIX ?= /usr/local
SUDO  := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Debian packages (see README for what each is for).
DEPS = cmake ninja-build g++ make pkg-config \
       qt6-base-dev qt6-webengine-dev qt6-translations-l10n qt6-image-formats-plugins libqt6svg6 libgl-dev \
       qt6-5compat-dev libcurl4-openssl-dev qtkeychain-qt6-dev libssl-dev libtidy-dev \
       fonts-liberation fonts-dejavu-core breeze-icon-theme poppler-utils \
       xvfb xauth python3 python3-pyftpdlib python3-openssl \
       desktop-file-utils appstream \
       libhunspell-dev hunspell-cs hunspell-en-us dpkg-dev lintian xdotool

.PHONY: deps configure build run test install deb asan bench fuzz clean

deps:
	@missing=$$(for p in $(DEPS); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Instaluji chybějící balíčky: $$missing"; \
	  $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "Není k dispozici grafický displej (DISPLAY není nastaven): program potřebuje grafické prostředí."; \
	  echo "Bez displeje jej lze spustit např. takto: xvfb-run -a $(BUILD)/varnel"; \
	  exit 1; \
	fi
	./$(BUILD)/varnel

test: build
	cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --timeout 900

# bin/varnel, share/varnel/ (data, help), lib/varnel/, the desktop entry and icons.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

# The Debian package varnel_<version>_<arch>.deb in $(BUILD)/ (installed below /usr).
deb: build
	cd $(BUILD) && cpack -G DEB
	@ls -1 $(BUILD)/varnel_*.deb

# Every test with AddressSanitizer and UndefinedBehaviorSanitizer (its own build tree).
asan: deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1"
	cmake --build build-asan -j$(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --timeout 1800 -LE display

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && echo "== $$b" && QT_QPA_PLATFORM=offscreen "$$b"; done; true

fuzz: deps
	@command -v clang++ >/dev/null || $(SUDO) apt-get install -y clang libclang-rt-14-dev
	CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVARNEL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j$(JOBS)

clean:
	rm -rf $(BUILD)
