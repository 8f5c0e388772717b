#!/usr/bin/env bash
# Checks that the libraries depend in one direction only: a library's sources
# include no header of a library above it, and its CMake dependencies name no
# library above it. The order, lowest first:
#   engine platform net core netclient boot account world combat items economy
#   social hud tools app
# testserver sits beside them on engine, platform and net; tests of any
# library may also use testserver. Prints each offending line and exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."

order=(engine platform net core netclient boot account world combat items economy social hud tools app)
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done
# CMake target names of the folders whose library is named otherwise.
declare -A folderOfTarget=([vnet]=net)

failures=0
fail() {
  echo "check-layers: $1"
  failures=$((failures + 1))
}

# May code in `folder` (tests when `inTests` is 1) use library folder `other`?
allowed() {
  local folder=$1 other=$2 inTests=$3
  if [[ $folder == testserver ]]; then
    [[ $other == engine || $other == platform || $other == net || $other == testserver ]]
    return
  fi
  if [[ $other == testserver ]]; then
    [[ $inTests == 1 ]]
    return
  fi
  [[ -z ${rank[$other]+x} ]] || ((rank[$other] <= rank[$folder]))
}

for folder in "${order[@]}" testserver; do
  [[ -d $folder ]] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    other=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^/"]+)\/.*/\1/' <<<"$text")
    inTests=0
    [[ $file == "$folder"/tests/* || $file == */tests/* ]] && inTests=1
    if ! allowed "$folder" "$other" "$inTests"; then
      fail "$file:$line: $folder includes $other, which sits above it"
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^/"]+/' "$folder" --include='*.h' --include='*.cpp' || true)

  cmake="$folder/CMakeLists.txt"
  [[ -f $cmake ]] || continue
  # The DEPS of each vc_add_library call, up to TEST_DEPS, EXCLUDE or its end.
  deps=$(tr '\n' ' ' <"$cmake" | grep -oE 'vc_add_library\([^)]*\)' |
    sed -E 's/.*[[:space:]]DEPS[[:space:]]+//; s/[[:space:]](TEST_DEPS|EXCLUDE)[[:space:]].*//; s/\)$//' || true)
  for dep in $deps; do
    other=${folderOfTarget[$dep]:-$dep}
    [[ -n ${rank[$other]+x} || $other == testserver ]] || continue
    if ! allowed "$folder" "$other" 0; then
      fail "$cmake: $folder links $dep, which sits above it"
    fi
  done
done

if ((failures > 0)); then
  echo "check-layers: $failures dependencies against the library order"
  exit 1
fi
echo "check-layers: every library depends on the ones below it only"
