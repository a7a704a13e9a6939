#!/usr/bin/env bash
# Installs the Debian packages the build needs, if any are missing. Sourced by play.sh and test.sh.
set -euo pipefail

BRONTAVO_PACKAGES=(
    build-essential cmake pkg-config
    nlohmann-json3-dev libfmt-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core libfontconfig-dev
    libicu-dev
    clang
    libnotify-dev
    libboost-stacktrace-dev
)
# Only for bench/idle_cpu.sh and tools/window_check.sh: an X server without a GPU, a window
# manager, pointer taps and window moves, xwininfo and xprop to read where a window is.
BRONTAVO_MEASURE_PACKAGES=(xvfb openbox xdotool x11-utils)
# Only for tools/package.sh and its test: the .deb's dependencies (dpkg-shlibdeps, which reads
# the binary's type with file) and the checks of the menu entry and the software centre's page.
BRONTAVO_PACKAGE_PACKAGES=(dpkg-dev file desktop-file-utils appstream)
# Only for the web build (tools/web.sh, tools/web_test.sh): the compiler, the SDL family's sources
# unpacked, header-only libraries and the fonts put into the page; chromium for the browser test.
BRONTAVO_WEB_PACKAGES=(emscripten dpkg-dev cmake libfast-float-dev nlohmann-json3-dev libfmt-dev
                       fonts-dejavu-core libgtest-dev libgmock-dev)
BRONTAVO_BROWSER_PACKAGES=(chromium)
# Only for tools/plot_balance.sh: the balance run's plots (gnuplot without X, PNG through cairo).
BRONTAVO_PLOT_PACKAGES=(gnuplot-nox)

# Installs the packages given, or the build's when none are.
brontavo_install_deps() {
    local wanted=("${BRONTAVO_PACKAGES[@]}")
    [ $# -gt 0 ] && wanted=("$@")
    local missing=()
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null; then sudo="sudo"; else
            echo "error: packages missing (${missing[*]}) and not root; run as root or install them" >&2
            exit 1
        fi
    fi
    if ! $sudo apt-get update -qq || ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"; then
        echo "error: could not install ${missing[*]} with apt-get" >&2
        exit 1
    fi
}
