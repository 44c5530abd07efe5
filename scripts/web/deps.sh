#!/usr/bin/env bash
# Builds the libraries the browser build links (Bullet, Recast/Detour, SQLite) with emscripten, from Debian's
# own source packages, into build/web-deps/prefix. The sources come through a private apt set-up under
# build/web-deps/apt, so the system's apt sources and lists are left alone. A stamp per library keeps a second
# build from compiling them again.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
deps=$root/build/web-deps
prefix=$deps/prefix
jobs=${SKYREND_JOBS:-$(nproc)}
mkdir -p "$deps" "$prefix"

stamp() { echo "$deps/$1.built"; }
if [ -f "$(stamp bullet)" ] && [ -f "$(stamp recast)" ] && [ -f "$(stamp sqlite)" ]; then
  echo "web deps: cached in $prefix"
  exit 0
fi

apt_dir=$deps/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$deps/src"
# The system's own mirror, so a machine behind a local mirror keeps using it.
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
[ -n "$mirror" ] || mirror=$(awk '/^deb /{print $2; exit}' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || { echo "web deps: no Debian mirror found in the apt sources" >&2; exit 1; }
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" \
  >"$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")

fetch() {  # package -> prints the unpacked source folder
  local pkg=$1
  local dir
  dir=$(find "$deps/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n 1)
  if [ -z "$dir" ]; then
    if [ ! -f "$apt_dir/lists.updated" ]; then
      apt-get "${apt_opts[@]}" -qq update >>"$deps/fetch.log" 2>&1 || { tail -n 5 "$deps/fetch.log" >&2; exit 1; }
      touch "$apt_dir/lists.updated"
    fi
    (cd "$deps/src" && apt-get "${apt_opts[@]}" -qq source "$pkg" >>"$deps/fetch.log" 2>&1) \
      || { tail -n 5 "$deps/fetch.log" >&2; exit 1; }
    dir=$(find "$deps/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n 1)
  fi
  [ -n "$dir" ] || { echo "web deps: no source of $pkg" >&2; exit 1; }
  echo "$dir"
}

if [ ! -f "$(stamp bullet)" ]; then
  src=$(fetch bullet)
  echo "web deps: building Bullet from $(basename "$src")"
  emcmake cmake -S "$src" -B "$deps/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_EGL=OFF \
    -DUSE_DOUBLE_PRECISION=OFF -DINSTALL_LIBS=ON -DCMAKE_INSTALL_PREFIX="$prefix" >"$deps/bullet.log" 2>&1
  cmake --build "$deps/bullet" -j "$jobs" --target install >>"$deps/bullet.log" 2>&1 \
    || { tail -n 20 "$deps/bullet.log" >&2; exit 1; }
  touch "$(stamp bullet)"
fi

if [ ! -f "$(stamp recast)" ]; then
  src=$(fetch recastnavigation)
  echo "web deps: building Recast/Detour from $(basename "$src")"
  emcmake cmake -S "$src" -B "$deps/recast" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRECASTNAVIGATION_DEMO=OFF \
    -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
    >"$deps/recast.log" 2>&1
  cmake --build "$deps/recast" -j "$jobs" --target install >>"$deps/recast.log" 2>&1 \
    || { tail -n 20 "$deps/recast.log" >&2; exit 1; }
  touch "$(stamp recast)"
fi

if [ ! -f "$(stamp sqlite)" ]; then
  src=$(fetch sqlite3)
  echo "web deps: building SQLite from $(basename "$src")"
  # The source package holds SQLite's tree, not its one-file form; its own build makes that (with tclsh).
  rm -rf "$deps/sqlite" && mkdir -p "$deps/sqlite"
  (cd "$deps/sqlite" && "$src/configure" --disable-tcl >"$deps/sqlite.log" 2>&1 \
    && make sqlite3.c >>"$deps/sqlite.log" 2>&1) || { tail -n 20 "$deps/sqlite.log" >&2; exit 1; }
  # No threads in the page and no extension loading: the store needs neither. No WAL either: its index is
  # shared memory, which the page's file system only copies; the rollback journal keeps writes atomic.
  emcc -O2 -c "$deps/sqlite/sqlite3.c" -o "$deps/sqlite/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0 >>"$deps/sqlite.log" 2>&1
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$deps/sqlite/sqlite3.o"
  cp "$deps/sqlite/sqlite3.h" "$prefix/include/"
  touch "$(stamp sqlite)"
fi
echo "web deps: built into $prefix"
