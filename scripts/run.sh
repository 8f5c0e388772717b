#!/usr/bin/env bash
# Builds the project and runs what exists of the client's main job against
# the local test servers.
set -euo pipefail
cd "$(dirname "$0")/.."

JOBS=${JOBS:-$(nproc)}
bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$JOBS"

if [ -x build/dev/app/client ]; then
  exec build/dev/app/client "$@"
fi
echo "run: the client executable is not built yet; the libraries and their tests are."
echo "run: run scripts/test.sh to exercise them."
