#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_ttf (with FreeType) and SDL2_mixer for the web from Debian's own
# source packages into a prefix under the build folder, once: the prefix is named by the source
# versions and this script's own hash, so it is rebuilt only when either changes.
# Sourced by tools/web.sh; prints nothing but progress. Needs emscripten and dpkg-dev.
#
# The deb-src list and apt's state for it live under build/web/apt, so /etc is left as it is.
# apt-get source checks every downloaded file against the hashes of the signed Sources index.
set -euo pipefail

BRONTAVO_WEB_SOURCES=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype)

brontavo_web_apt() {
    local root=$1; shift
    apt-get -o Dir::Etc::SourceList="$root/sources.list" -o Dir::Etc::SourceParts=/dev/null \
        -o Dir::State::Lists="$root/lists" -o Dir::Cache="$root/cache" -o Debug::NoLocking=1 "$@"
}

brontavo_web_apt_cache() {
    local root=$1; shift
    apt-cache -o Dir::Etc::SourceList="$root/sources.list" -o Dir::Etc::SourceParts=/dev/null \
        -o Dir::State::Lists="$root/lists" -o Dir::Cache="$root/cache" "$@"
}

# Sets BRONTAVO_WEB_PREFIX to the built prefix (building it first when missing).
brontavo_web_sdl_prefix() {
    local web=$1 root="$1/apt"
    mkdir -p "$root/lists/partial" "$root/cache/archives/partial"
    # The release the machine runs: the SDL family then matches the desktop's headers.
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    cat > "$root/sources.list" <<LIST
deb-src http://deb.debian.org/debian $codename main
deb-src http://deb.debian.org/debian $codename-updates main
deb-src http://deb.debian.org/debian-security $codename-security main
LIST
    # The index is fetched again after a day, so a security update of a source is picked up.
    if [ -z "$(find "$root/lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null | head -1)" ]; then
        brontavo_web_apt "$root" update -qq || { echo "error: cannot fetch Debian's source index (see $root/sources.list)" >&2; return 1; }
    fi
    local versions="" p v
    for p in "${BRONTAVO_WEB_SOURCES[@]}"; do
        v=$(brontavo_web_apt_cache "$root" showsrc "$p" | sed -n 's/^Version: //p' | sort -V | tail -1)
        [ -n "$v" ] || { echo "error: no Debian source package '$p' in $root/sources.list" >&2; return 1; }
        versions+="$p=$v "
    done
    local key
    key=$(printf '%s %s' "$versions" "$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-64)" | sha256sum | cut -c1-16)
    BRONTAVO_WEB_PREFIX="$web/sdl-$key"
    [ -f "$BRONTAVO_WEB_PREFIX/.done" ] && return 0
    echo "Building the SDL family for the web ($versions) into $BRONTAVO_WEB_PREFIX"
    local work="$web/sdl-src-$key"
    rm -rf "$work" "$BRONTAVO_WEB_PREFIX"
    mkdir -p "$work"
    local pinned=()
    for v in $versions; do pinned+=("$v"); done
    (cd "$work" && brontavo_web_apt "$root" source -qq "${pinned[@]}" >"$work/source.log" 2>&1) ||
        { echo "error: apt-get source failed (see $work/source.log)" >&2; return 1; }
    local prefix=$BRONTAVO_WEB_PREFIX jobs
    jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))
    # Emscripten's toolchain looks for packages only under its sysroot and the find root.
    local common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
                  -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
    one() {  # name source-dir cmake-args...
        local name=$1 src=$2; shift 2
        local log="$work/$name.log"
        echo "  $name"
        { emcmake cmake -S "$src" -B "$work/build-$name" "${common[@]}" "$@" &&
          cmake --build "$work/build-$name" -j"$jobs" && cmake --install "$work/build-$name"; } >"$log" 2>&1 ||
            { echo "error: building $name for the web failed (see $log)" >&2; return 1; }
    }
    # Single-threaded, as the game's web build is: no SharedArrayBuffer, any static host.
    one sdl2 "$work"/libsdl2-[0-9]* -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
    one freetype "$work"/freetype-[0-9]* -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    one sdl2_ttf "$work"/libsdl2-ttf-[0-9]* -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
    # PNG through stb_image (and miniz for writing), SVG through nanosvg: both inside SDL_image.
    one sdl2_image "$work"/libsdl2-image-[0-9]* -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
        -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
        -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
    # The game makes its clips itself: the mixer needs no decoder.
    one sdl2_mixer "$work"/libsdl2-mixer-[0-9]* -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF
    echo "$versions" > "$prefix/.done"
    rm -rf "$work"
}
