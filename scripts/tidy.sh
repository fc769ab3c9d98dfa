#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source of src/ (and, through its
# header filter, their headers); prints each finding once and exits non-zero on any.
# Usage: scripts/tidy.sh [BUILD_DIR]   (default build/; configured here when it has no
# compile_commands.json). TIDY_JOBS sets the parallel runs (default: the cores, at most 6).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
dir=${1:-build}
cores=$(nproc)
jobs=${TIDY_JOBS:-$((cores < 6 ? cores : 6))}

if [[ ! -f $dir/compile_commands.json ]]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# -Wno-error: the compiler's own warnings belong to the build (WORDHOARD_WERROR), not to this check.
run-clang-tidy -p "$dir" -j "$jobs" -quiet -extra-arg=-Wno-error "^$root/src/.*\.cpp$" \
  >"$log" 2>&1 || status=$?

# A finding is reported once per translation unit that includes it: keep one of each.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error): ' |
  sed "s|^$root/||" | sort -u || true)
if [[ -n $findings ]]; then
  echo "$findings"
  echo "clang-tidy: $(wc -l <<<"$findings") finding(s)" >&2
  exit 1
fi
if [[ $status -ne 0 ]]; then
  sed 's/\x1b\[[0-9;]*m//g' "$log" >&2
  echo "clang-tidy failed (exit $status)" >&2
  exit "$status"
fi
echo "clang-tidy: no findings in src/"
