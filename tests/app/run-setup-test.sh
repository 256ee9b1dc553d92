#!/usr/bin/env bash
# scripts/run installs and builds only what running needs: its package list
# shares nothing with the test list, and a build configured as scripts/run
# configures a fresh one looks for no test library and has no test target.
#
#   run-setup-test.sh SOURCE_DIR
set -euo pipefail
root=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/mcarea-run-setup.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

names() { grep -v '^#' "$1" | grep -v '^$' | sort; }
shared=$(comm -12 <(names "$root/scripts/packages-run.txt") <(names "$root/scripts/packages-test.txt"))
if [[ -n "$shared" ]]; then
  echo "in both package lists: $shared" >&2
  exit 1
fi
for pkg in googletest libgtest-dev libbenchmark-dev xvfb clang-14 groff-base; do
  if grep -qx "$pkg" "$root/scripts/packages-run.txt"; then
    echo "scripts/run would install $pkg, which only the tests need" >&2
    exit 1
  fi
done

cmake -S "$root" -B "$scratch/build" -DCMAKE_BUILD_TYPE=Release -DMCAREA_TESTS=OFF \
  -DMCAREA_BENCH=OFF >"$scratch/configure.log" 2>&1 || { cat "$scratch/configure.log" >&2; exit 1; }
if grep -Eq '^(GTest_DIR|benchmark_DIR):' "$scratch/build/CMakeCache.txt"; then
  echo "the programs' build looked for a test library" >&2
  exit 1
fi
targets=$(cmake --build "$scratch/build" --target help)
for target in mcarea mcarea-cli; do
  grep -qx "\.\.\. $target" <<<"$targets" || { echo "no target $target" >&2; exit 1; }
done
if grep -Eq -- '-(test|bench)$' <<<"$targets"; then
  echo "the programs' build has test or benchmark targets:" >&2
  grep -E -- '-(test|bench)$' <<<"$targets" >&2
  exit 1
fi
echo "scripts/run: programs only, packages apart"
