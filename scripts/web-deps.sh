#!/usr/bin/env bash
# Builds SDL2, Bullet and Recast/Detour for WebAssembly from Debian's own source packages, once,
# into a cache folder outside the clone (emscripten's ports would download sources at build time).
# Prints nothing but the install prefix on stdout, so callers can do PREFIX=$(bash scripts/web-deps.sh).
#
#   QUILLMOOR_WEB_CACHE   the cache folder (default $XDG_CACHE_HOME/quillmoor-web, else ~/.cache/...)
#   QUILLMOOR_WEB_JOBS    parallel compile jobs (default 4)
#
# A library is rebuilt only when its stamp is missing, so a cached run costs a few file checks.
set -euo pipefail

CACHE="${QUILLMOOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmoor-web}"
JOBS="${QUILLMOOR_WEB_JOBS:-4}"
# Bump when a library's build below changes: the libraries then build afresh in a new prefix.
RECIPE=2
PREFIX="$CACHE/prefix-$RECIPE"
SRC="$CACHE/src"
APT="$CACHE/apt"
# Debian's emscripten needs Debian's acorn for its JS optimiser; the machine's node may be another.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# Flags of the libraries: optimised, no threads, C++ exceptions as the game uses them.
LIB_FLAGS="-O2 -DNDEBUG -fexceptions"

log() { echo "web-deps: $*" >&2; }

mkdir -p "$PREFIX" "$SRC"

# The Debian sources, through an apt state of our own so the machine's package lists stay as they are.
fetch_source() {
  local package="$1"
  if compgen -G "$SRC/$package-src/*/" > /dev/null; then return; fi
  if [ ! -f "$APT/updated" ]; then
    log "reading Debian's source lists into $APT"
    mkdir -p "$APT/lists/partial" "$APT/sources.list.d"
    local found=0
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      grep -q '^Types:.*\bdeb\b' "$f" || continue
      grep -qi 'debian' "$f" || continue
      sed 's/^Types:.*/Types: deb-src/' "$f" > "$APT/sources.list.d/$(basename "$f")"
      found=1
    done
    if [ "$found" = 0 ] && [ -f /etc/apt/sources.list ]; then
      sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list > "$APT/sources.list.d/debian.list"
    fi
    apt-get -qq -o Dir::State::Lists="$APT/lists" -o Dir::Etc::SourceList=/dev/null \
      -o Dir::Etc::SourceParts="$APT/sources.list.d" -o Debug::NoLocking=1 -o APT::Sandbox::User=root update >&2
    touch "$APT/updated"
  fi
  log "fetching the Debian source of $package"
  rm -rf "$SRC/$package-src" && mkdir -p "$SRC/$package-src"
  # apt-get source unpacks with dpkg-source, which applies Debian's patches.
  (cd "$SRC/$package-src" && apt-get -qq -o Dir::State::Lists="$APT/lists" -o Dir::Etc::SourceList=/dev/null \
    -o Dir::Etc::SourceParts="$APT/sources.list.d" -o Debug::NoLocking=1 -o APT::Sandbox::User=root source "$package" >&2)
}

source_dir() {
  local d
  d=$(find "$SRC/$1-src" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$d" ] || { log "no unpacked source of $1"; exit 1; }
  echo "$d"
}

# emcmake configure + build + install of one CMake project into the prefix.
build_cmake() {
  local name="$1" dir="$2"; shift 2
  local build="$CACHE/build/$name"
  rm -rf "$build"
  log "building $name for WebAssembly (first time only)"
  emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_C_FLAGS_RELEASE="$LIB_FLAGS" -DCMAKE_CXX_FLAGS_RELEASE="$LIB_FLAGS" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$CACHE/build/$name.log" 2>&1 \
    || { tail -30 "$CACHE/build/$name.log" >&2; exit 1; }
  if [ -n "${BUILD_TARGETS:-}" ]; then
    # shellcheck disable=SC2086
    cmake --build "$build" -j "$JOBS" --target $BUILD_TARGETS >> "$CACHE/build/$name.log" 2>&1 \
      || { tail -30 "$CACHE/build/$name.log" >&2; exit 1; }
    mkdir -p "$PREFIX/lib" "$PREFIX/include/$name"
    for t in $BUILD_TARGETS; do cp "$(find "$build" -name "lib$t.a" | head -n 1)" "$PREFIX/lib/"; done
    (cd "$dir/src" && find . -name '*.h' -print0 | tar --null -cf - -T -) | tar -C "$PREFIX/include/$name" -xf -
  else
    cmake --build "$build" -j "$JOBS" >> "$CACHE/build/$name.log" 2>&1 \
      && cmake --install "$build" >> "$CACHE/build/$name.log" 2>&1 \
      || { tail -30 "$CACHE/build/$name.log" >&2; exit 1; }
  fi
  rm -rf "$build"
  touch "$PREFIX/.$name.done"
}

command -v emcmake > /dev/null || { log "emscripten is missing: bash scripts/install-deps.sh --web"; exit 1; }
mkdir -p "$CACHE/build"

if [ ! -f "$PREFIX/.sdl2.done" ]; then
  fetch_source libsdl2
  build_cmake sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL2_DISABLE_SDL2MAIN=ON
fi

# Bullet: only the three libraries the engine links (its install step would build them all),
# with its headers in Debian's layout (include/bullet).
if [ ! -f "$PREFIX/.bullet.done" ]; then
  fetch_source bullet
  dir="$(source_dir bullet)"
  BUILD_TARGETS="BulletDynamics BulletCollision LinearMath" build_cmake bullet "$dir" \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
fi

if [ ! -f "$PREFIX/.recast.done" ]; then
  fetch_source recastnavigation
  build_cmake recast "$(source_dir recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF \
    -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
fi

echo "$PREFIX"
