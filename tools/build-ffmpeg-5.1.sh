#!/bin/bash
# Cross-builds a static 64-bit Windows FFmpeg 5.1 (x264, x265, lame, opus,
# vorbis, libvpx, libass) from Debian's own source packages, for running the
# suite against a current FFmpeg:
#   tools/build-ffmpeg-5.1.sh [OUT_DIR]       (default: ~/tavix-ffmpeg-5.1)
#   TAVIX_FFMPEG=OUT_DIR/ffmpeg.exe tools/test.sh    (in build-ffmpeg/)
# Only on request: neither tools/setup.sh nor tools/test.sh runs it. Takes
# about half an hour (TAVIX_BUILD_JOBS parallel jobs, default 4). Each
# library leaves a stamp in OUT_DIR/stamps, so a second run resumes where the
# first stopped. Run as root, it installs the build tools and adds the deb-src
# lines of the configured archive.
set -euo pipefail
out=$(realpath -m "${1:-$HOME/tavix-ffmpeg-5.1}")
jobs=${TAVIX_BUILD_JOBS:-4}
src=$out/src
prefix=$out/prefix
stamps=$out/stamps
mkdir -p "$src" "$prefix" "$stamps" "$out/logs"

packages="dpkg-dev nasm gperf meson ninja-build pkg-config autoconf automake libtool cmake make
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev"
if [ "$(id -u)" = 0 ]; then
  # Source packages come from the archive the machine already uses.
  if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      sed 's/^Types:.*/Types: deb-src/' "$f" > "/etc/apt/sources.list.d/src-$(basename "$f")"
    done
    if [ -f /etc/apt/sources.list ]; then
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > /etc/apt/sources.list.d/src-sources.list
    fi
  fi
  apt-get -o DPkg::Lock::Timeout=1800 update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=1800 install -y -qq $packages
fi

host=x86_64-w64-mingw32
export CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib
export NM=$host-nm STRIP=$host-strip WINDRES=$host-windres
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
unset PKG_CONFIG_PATH
export CFLAGS="-O2 -I$prefix/include" CXXFLAGS="-O2 -I$prefix/include" CPPFLAGS="-I$prefix/include"
export LDFLAGS="-L$prefix/lib -static"
autotools="--host=$host --prefix=$prefix --enable-static --disable-shared"

# Unpacks the Debian source package $1 (with Debian's patches) once and
# changes into it.
enter() {
  local dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source "$1")
    dir=$(find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)
  fi
  cd "$dir"
}
# Builds one library through build_$1, its output in logs/$1.log, once.
step() {
  [ -f "$stamps/$1" ] && return 0
  echo "$(date +%T) building $1"
  # In the background, so that set -e holds inside (an if would lift it).
  (set -e; "build_$1") >"$out/logs/$1.log" 2>&1 &
  if ! wait $!; then
    tail -30 "$out/logs/$1.log" >&2
    echo "Building $1 failed; see $out/logs/$1.log" >&2
    exit 1
  fi
  touch "$stamps/$1"
}

cat > "$out/meson-cross.txt" <<EOF
[binaries]
c = '$CC'
cpp = '$CXX'
ar = '$AR'
strip = '$STRIP'
windres = '$WINDRES'
pkgconfig = 'pkg-config'
[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
EOF
meson_build() {
  rm -rf _cross
  meson setup _cross --cross-file "$out/meson-cross.txt" --prefix "$prefix" --libdir lib \
    --buildtype release --default-library static "$@"
  ninja -C _cross -j "$jobs" install
}

# zlib is Debian's mingw build (libz-mingw-w64-dev); the libraries find it
# through a .pc file of our own, so freetype links it instead of its copy.
build_zlib() {
  mingw=/usr/$host
  mkdir -p "$prefix/lib/pkgconfig"
  cat > "$prefix/lib/pkgconfig/zlib.pc" <<EOF
Name: zlib
Description: zlib (mingw-w64, Debian)
Version: 1.2.13
Libs: -L$mingw/lib -lz
Cflags: -I$mingw/include
EOF
}
step zlib

build_x264() {
  enter x264
  ./configure --host=$host --cross-prefix=$host- --prefix="$prefix" --enable-static \
    --disable-cli --disable-opencl --enable-pic
  make -j "$jobs" && make install
}
step x264

build_x265() {
  enter x265
  rm -rf _cross && mkdir _cross && cd _cross
  cmake ../source -G Ninja -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_C_COMPILER="$CC" \
    -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_RC_COMPILER="$WINDRES" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_CLI=OFF
  ninja -j "$jobs" install
  # The .pc names the host's -lgcc_s, which a static Windows link lacks.
  sed -i 's/ -lgcc_s//g; s/-lgcc_s //g' "$prefix/lib/pkgconfig/x265.pc"
}
step x265

build_lame() {
  enter lame
  ./configure $autotools --disable-frontend --disable-decoder
  make -j "$jobs" && make install
}
step lame

build_opus() {
  enter opus
  # With fortify on, the objects call __memcpy_chk, which FFmpeg's static
  # link does not find.
  CFLAGS="$CFLAGS -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=0" \
    ./configure $autotools --disable-doc --disable-extra-programs --disable-stack-protector
  make -j "$jobs" && make install
}
step opus

build_libogg() {
  enter libogg
  ./configure $autotools
  make -j "$jobs" && make install
}
step libogg

build_libvorbis() {
  enter libvorbis
  ./configure $autotools --disable-docs --disable-examples --disable-oggtest
  make -j "$jobs" && make install
}
step libvorbis

build_libvpx() {
  enter libvpx
  # libvpx's configure wants the compilers from CROSS, not CC.
  env -u CC -u CXX -u AR -u NM -u STRIP -u RANLIB CROSS=$host- ./configure --target=x86_64-win64-gcc \
    --prefix="$prefix" --enable-static --disable-shared --disable-examples --disable-tools \
    --disable-docs --disable-unit-tests --enable-vp9-highbitdepth
  env -u CC -u CXX -u AR -u NM -u STRIP -u RANLIB CROSS=$host- make -j "$jobs"
  env -u CC -u CXX -u AR -u NM -u STRIP -u RANLIB CROSS=$host- make install
}
step libvpx

build_expat() {
  enter expat
  rm -rf _cross && mkdir _cross && cd _cross
  cmake ../expat -G Ninja -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_C_COMPILER="$CC" \
    -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_RC_COMPILER="$WINDRES" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
    -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_DTD=ON
  # The generated config defines XML_DTD empty; a Debian patch tests
  # "#if XML_DTD == 1".
  sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' expat_config.h
  ninja -j "$jobs" install
}
step expat

build_freetype() {
  enter freetype
  # The system zlib (mingw's), not freetype's bundled copy, which clashes
  # with libz.a in FFmpeg's link.
  ./configure $autotools --with-zlib=yes --with-bzip2=no --with-png=no --with-harfbuzz=no \
    --with-brotli=no
  make -j "$jobs" && make install
}
step freetype

build_fribidi() {
  enter fribidi
  meson_build -Ddocs=false
}
step fribidi

build_harfbuzz() {
  enter harfbuzz
  meson_build -Dfreetype=enabled -Dglib=disabled -Dgobject=disabled -Dcairo=disabled -Dchafa=disabled \
    -Dicu=disabled -Dgraphite=disabled -Dtests=disabled -Ddocs=disabled -Dintrospection=disabled \
    -Dbenchmark=disabled
}
step harfbuzz

build_fontconfig() {
  enter fontconfig
  ./configure $autotools --disable-docs --disable-nls --enable-libxml2=no
  make -j "$jobs" && make install
}
step fontconfig

build_libass() {
  enter libass
  ./configure $autotools --disable-require-system-font-provider
  make -j "$jobs" && make install
}
step libass

build_ffmpeg() {
  enter ffmpeg
  rm -rf _cross && mkdir _cross && cd _cross
  ../configure --prefix="$prefix" --arch=x86_64 --target-os=mingw32 --cross-prefix=$host- \
    --cc="$CC" --cxx="$CXX" --pkg-config=pkg-config --pkg-config-flags=--static \
    --enable-static --disable-shared --disable-doc --disable-debug --disable-autodetect \
    --enable-w32threads --enable-gpl --enable-version3 --enable-zlib \
    --enable-libx264 --enable-libx265 --enable-libmp3lame --enable-libopus --enable-libvorbis \
    --enable-libvpx --enable-libass --enable-libfreetype --enable-libfribidi --enable-libfontconfig \
    --enable-indev=dshow --enable-indev=gdigrab \
    --extra-cflags="-I$prefix/include" --extra-ldflags="-L$prefix/lib -static" \
    --extra-libs="-lstdc++ -lwinpthread" 
  make -j "$jobs"
  cp ffmpeg.exe ffprobe.exe "$out/"
}
step ffmpeg
echo "$(date +%T) FFmpeg: $out/ffmpeg.exe"
