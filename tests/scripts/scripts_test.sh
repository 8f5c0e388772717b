#!/usr/bin/env bash
# Checks the run and install commands with stand-ins for the package manager
# and the build tool on PATH: what each prints, and which build the run
# command asks for.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
# Without its own folder the stand-ins below would land in the system's /bin.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vc-scripts-test.XXXXXX") && [ -d "$WORK" ] || {
  echo "FAIL: no temporary folder for the stand-ins"
  exit 1
}
trap 'rm -rf "$WORK"' EXIT
FAILED=0

fail() {
  echo "FAIL: $*"
  FAILED=1
}

# Stand-ins: every package installed except those named in $MISSING; apt-get
# chatters and fails when $APT_FAIL names its sub-command; cmake records its
# arguments and stops at the build step.
BIN="$WORK/bin"
mkdir -p "$BIN"
cat >"$BIN/dpkg-query" <<'SH'
#!/usr/bin/env bash
pkg=${!#}
for m in ${MISSING:-}; do [ "$m" = "$pkg" ] && exit 1; done
printf 'install ok installed'
SH
cat >"$BIN/apt-get" <<'SH'
#!/usr/bin/env bash
for i in $(seq 1 30); do echo "apt chatter $i"; done
[ "${APT_FAIL:-}" = "$1" ] && { echo "E: apt gave up"; exit 100; }
exit 0
SH
cat >"$BIN/id" <<'SH'
#!/usr/bin/env bash
echo 0
SH
cat >"$BIN/cmake" <<'SH'
#!/usr/bin/env bash
echo "$*" >>"$CMAKE_LOG"
[ "$1" = "--build" ] && exit 3
exit 0
SH
chmod +x "$BIN"/*
export PATH="$BIN:$PATH"

install_deps() {
  bash "$ROOT/scripts/install-deps.sh" >"$WORK/out" 2>"$WORK/err"
  echo $? >"$WORK/status"
}

# Nothing missing: one line, nothing else.
MISSING="" install_deps
[ "$(cat "$WORK/status")" = 0 ] || fail "install-deps with nothing missing exits $(cat "$WORK/status")"
[ "$(wc -l <"$WORK/out")" = 1 ] || fail "install-deps with nothing missing prints: $(cat "$WORK/out")"

# Two missing, the package manager succeeds: one line per step, none of its chatter.
MISSING="cmake zlib1g-dev" install_deps
[ "$(cat "$WORK/status")" = 0 ] || fail "install-deps exits $(cat "$WORK/status")"
grep -q "apt chatter" "$WORK/out" "$WORK/err" && fail "install-deps shows the package manager's output on success"
[ "$(wc -l <"$WORK/out")" -le 4 ] || fail "install-deps prints more than one line per step: $(head -3 "$WORK/out")"
grep -q "2 of .* packages missing: cmake zlib1g-dev" "$WORK/out" || fail "install-deps does not name what is missing"

# The install step fails: its output is shown, and the run stops.
MISSING="cmake" APT_FAIL=install install_deps
[ "$(cat "$WORK/status")" != 0 ] || fail "a failed install is reported as success"
grep -q "E: apt gave up" "$WORK/err" || fail "a failed install hides the package manager's output"

# The run command builds the optimised client unless a developer asks for another preset.
for want in release dev; do
  export CMAKE_LOG="$WORK/cmake-$want.log"
  : >"$CMAKE_LOG"
  if [ "$want" = release ]; then
    env -u PRESET VC_BUILD_DIR="$WORK/build" bash "$ROOT/scripts/run.sh" >/dev/null 2>&1
  else
    PRESET=$want VC_BUILD_DIR="$WORK/build" bash "$ROOT/scripts/run.sh" >/dev/null 2>&1
  fi
  grep -q -- "--preset $want " "$CMAKE_LOG" || fail "run.sh ($want) configured: $(cat "$CMAKE_LOG")"
done

[ "$FAILED" = 0 ] && echo "scripts: all checks passed"
exit "$FAILED"
