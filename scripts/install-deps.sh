#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the benchmarks and the
# local servers need. Safe to run again: apt-get skips what is installed.
# Prints one line per step; the package manager's own output only when a step
# fails.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev clang-format-14
  zlib1g-dev libssl-dev
  nlohmann-json3-dev libasio-dev libfmt-dev
  libcurl4-openssl-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libcpp-httplib-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core
  openssl ca-certificates
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "install-deps: ${#missing[@]} of ${#PACKAGES[@]} packages missing: ${missing[*]}"
LOG=$(mktemp "${TMPDIR:-/tmp}/install-deps.XXXXXX")
trap 'rm -f "$LOG"' EXIT

# step TEXT COMMAND...: one line; the command's output only if it fails.
step() {
  local text=$1
  shift
  echo "install-deps: $text"
  if ! "$@" >"$LOG" 2>&1; then
    cat "$LOG" >&2
    echo "install-deps: failed: $text" >&2
    exit 1
  fi
}

export DEBIAN_FRONTEND=noninteractive
step "updating the package lists" $SUDO apt-get update -q
step "installing ${#missing[@]} packages" $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "install-deps: done"
