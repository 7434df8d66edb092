#!/bin/bash
# Everything a fresh Debian machine needs before tavix can be built, run and
# tested: packages (installed when run as root), FFmpeg.exe, the Wine prefix,
# and the build itself.  Usage: tools/setup.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$here/build}")

packages="locales cmake make g++-mingw-w64-x86-64 wine64 wine xvfb xauth imagemagick ffmpeg mkvtoolnix googletest pandoc poppler-utils chromium firefox-esr pulseaudio fonts-symbola"
missing=""
for p in $packages; do
  [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" == *"install ok installed"* ]] || missing="$missing $p"
done
# Node.js may come from elsewhere than Debian; only its commands matter.
command -v npm >/dev/null 2>&1 || missing="$missing nodejs npm"
# The same for Java (the HTML checker of the browser tests runs on it).
command -v java >/dev/null 2>&1 || missing="$missing default-jre-headless"
if [ -n "$missing" ]; then
  if [ "$(id -u)" = 0 ]; then
    echo "Installing:$missing"
    # Copies of the suite set up side by side on a fresh machine take turns
    # at the package lock instead of failing at it.
    apt-get -o DPkg::Lock::Timeout=1800 update -qq
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=1800 install -y -qq $missing >/dev/null
  else
    echo "Missing Debian packages (run as root to install them):$missing" >&2
    exit 1
  fi
fi

# Wine takes the Windows locale from LANG; without the glibc locale behind it
# it refuses non-ASCII file names. The tests run under English and German.
need_locales=""
for l in en_US.utf8 de_DE.utf8; do
  grep -qx "$l" <<<"$(locale -a 2>/dev/null)" || need_locales=yes
done
if [ -n "$need_locales" ]; then
  if [ "$(id -u)" = 0 ]; then
    for l in "en_US.UTF-8 UTF-8" "de_DE.UTF-8 UTF-8"; do
      grep -qx "$l" /etc/locale.gen 2>/dev/null || echo "$l" >> /etc/locale.gen
    done
    locale-gen >/dev/null
  else
    echo "The locales en_US.UTF-8 and de_DE.UTF-8 are missing (run as root to make them)" >&2
  fi
fi

# The browser tests drive chromium with playwright-core and firefox-esr with
# puppeteer-core, and check the pages with axe-core and vnu-jar (run by
# Debian's Java), all pinned by the lock file; installed again whenever the
# lock file changes. No package's install script runs (vnu-jar's would fetch
# a Java of its own).
browser_tests="$here/tests/browser"
if ! cmp -s "$browser_tests/package-lock.json" "$browser_tests/node_modules/.package-lock.json.installed" 2>/dev/null; then
  echo "Installing the browser tests' npm packages"
  (cd "$browser_tests" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$browser_tests/package-lock.json" "$browser_tests/node_modules/.package-lock.json.installed"
fi

mkdir -p "$build"
"$here/tools/fetch-ffmpeg.sh" "$build"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-posix.cmake" >/dev/null
fi
echo "Building in $build"
# tools/start.sh needs only the program; the tests build everything.
if ! cmake --build "$build" -j "$(nproc)" --target "${TAVIX_BUILD_TARGET:-all}" >"$build/build.log" 2>&1; then
  grep -E 'error|Error' "$build/build.log" | head -40 >&2
  echo "Build failed; see $build/build.log" >&2
  exit 1
fi

# The Wine prefix: the tests' own (build/wineprefix), or the one named by
# TAVIX_WINEPREFIX (tools/start.sh keeps the user's runs apart from the tests).
prefix=${TAVIX_WINEPREFIX:-$build/wineprefix}
if [ ! -f "$prefix/system.reg" ]; then
  echo "Preparing the Wine prefix $prefix"
  TAVIX_WINEPREFIX="$prefix" "$build/wine-run" wineboot --init >/dev/null 2>&1 || true
  WINEPREFIX="$prefix" wineserver -w
fi
# There is no window manager on Xvfb: let Wine draw the window frames itself.
if ! grep -q '"Managed"="N"' "$prefix/user.reg" 2>/dev/null; then
  TAVIX_WINEPREFIX="$prefix" "$build/wine-run" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
  WINEPREFIX="$prefix" wineserver -w
fi
