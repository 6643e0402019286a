#!/usr/bin/env bash
# Builds the game and passes every test: the normal build, the sanitizer build (AddressSanitizer +
# UndefinedBehaviorSanitizer) with a short soak of the bot in it, and a bounded run of each fuzz target.
# Installs what it needs first.
#   tools/test.sh            everything
#   tools/test.sh --quick    the normal build and its tests only
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
[ "${1:-}" = "--quick" ] && quick=1

bash tools/bootstrap.sh

jobs=$(nproc)
# Seven targets at 35 s keep the fuzzing of a full run near four minutes.
fuzz_seconds=${AIRSTRIKE_FUZZ_SECONDS:-35}

step() { printf '\n==== %s\n' "$*"; }

if [ "$quick" = 0 ]; then
  step "format check (clang-format)"
  formatter=$(command -v clang-format-14 || command -v clang-format)
  if git rev-parse --git-dir >/dev/null 2>&1; then
    sources=$(git ls-files '*.cpp' '*.h')
  else
    sources=$(find app engine game tests bench fuzz tools -name '*.cpp' -o -name '*.h')
  fi
  if ! echo "$sources" | xargs "$formatter" --dry-run --Werror; then
    echo "some files are not formatted: run $formatter -i on them" >&2
    exit 1
  fi
fi

step "normal build (warnings are errors)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
step "tests"
ctest --preset ci -j "$jobs"

[ "$quick" = 1 ] && exit 0

step "sanitizer build"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
step "tests under AddressSanitizer + UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan -j "$jobs"

step "short soak: the bot plays a few levels in the sanitizer build"
python3 tools/soak.py --build build/asan --levels "${AIRSTRIKE_SOAK_LEVELS:-3}" --out build/asan/soak-short

step "fuzz targets (${fuzz_seconds}s each)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_targets -j "$jobs"
targets=$(ls fuzz/*.cpp 2>/dev/null | xargs -n1 basename 2>/dev/null | sed 's/\.cpp$//' || true)
for t in $targets; do
  corpus="build/fuzz/corpus/$t"
  mkdir -p "$corpus"
  [ -d "fuzz/seeds/$t" ] && cp -n fuzz/seeds/"$t"/* "$corpus"/ 2>/dev/null || true
  echo "fuzzing $t"
  "build/fuzz/fuzz/fuzz_$t" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus" 2>&1 | tail -n 4
done
step "all checks passed"
