#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, and the npm
# package that the tests of the page on a learning platform run against.
# Quiet and quick when everything is already there; never prompts.
set -euo pipefail

# libclang-rt-14-dev is clang's runtime for the fuzzers and sanitizers: the
# package carries clang's major version in its name, and 14 is Debian 12's.
# The WebAssembly module of the web page: clang with the wasm32 packages; its
# tests run in headless Chromium through Selenium. zlib inflates large PNG
# pictures row by row, natively and in the mingw builds. wixl builds the
# installer (make msi) from WiX source, osslsigncode signs it and the programs,
# and the signing test makes a throwaway certificate with openssl.
packages=(
  cmake make g++ clang libclang-rt-14-dev
  googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  wine wine64 wine32:i386 fonts-wine
  xvfb xauth x11-utils imagemagick libstb-dev zlib1g-dev libz-mingw-w64-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-base:i386 gstreamer1.0-plugins-good:i386
  libgl1 libgl1-mesa-dri libglx-mesa0 libgl1:i386 libgl1-mesa-dri:i386 libglx-mesa0:i386
  sox espeak-ng lame
  wasi-libc lld libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
  python3 chromium chromium-driver python3-selenium
  locales
  wixl osslsigncode openssl
)

# The player's tests run under Wine with other system code pages, which Wine
# takes from the locale: Polish (1250), Russian (1251) and Japanese (932).
test_locales=(pl_PL.UTF-8 ru_RU.UTF-8 ja_JP.UTF-8)

generate_locales() {
  local wanted=()
  for l in "${test_locales[@]}"; do
    locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}" || wanted+=("$l")
  done
  [ ${#wanted[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: these locales are missing and need root to generate: ${wanted[*]}" >&2
    return 1
  fi
  for l in "${wanted[@]}"; do
    grep -q "^$l UTF-8" /etc/locale.gen || echo "$l UTF-8" >> /etc/locale.gen
  done
  locale-gen >/dev/null
}

# npm comes with Node.js where the machine has one of its own; Debian's npm
# brings both otherwise.
command -v npm >/dev/null 2>&1 || packages+=(npm)

# The learning platform of the tests: npm's scorm-again, the SCORM runtime that
# platforms embed as their API, at one version, in a folder of the build tree.
scorm_again_version=3.4.3
scorm_again_folder="$(cd "$(dirname "$0")/.." && pwd)/build/npm"

install_scorm_again() {
  local installed="$scorm_again_folder/node_modules/scorm-again/package.json"
  grep -qs "\"version\": \"$scorm_again_version\"" "$installed" && return 0
  mkdir -p "$scorm_again_folder"
  npm install --prefix "$scorm_again_folder" --no-save --no-audit --no-fund --ignore-scripts --loglevel=error \
    "scorm-again@$scorm_again_version" >/dev/null
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  generate_locales
  install_scorm_again
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: these packages are missing and need root to install: ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
generate_locales
install_scorm_again
