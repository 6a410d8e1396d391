#!/usr/bin/env bash
# bench/run.sh NAME [NAME...]: builds the benchmarks named in Release and
# runs them one after the other. Each one's last line reads
# "ratio NAME VALUE" (program time / plain loop time). With one NAME, the
# words after it are passed on to it.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: bench/run.sh NAME [NAME...]" >&2; exit 2; }
#
# ORVELLA_BENCH_BUILD_DIR builds in a folder of one's own, with the bench
# preset's cache variables, instead of the preset's build/bench; the
# build's job count follows CMAKE_BUILD_PARALLEL_LEVEL as usual.
cd "$(dirname "$0")/.."
bash scripts/setup.sh bench
build="${ORVELLA_BENCH_BUILD_DIR:-}"
if [ -n "$build" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLA_BUILD_TESTS=OFF \
    -DORVELLA_BUILD_BENCH=ON >/dev/null
  compile=(cmake --build "$build")
else
  cmake --preset bench >/dev/null
  build=build/bench
  compile=(cmake --build --preset bench)
fi
export QT_QPA_PLATFORM=offscreen
if [ $# -eq 1 ] || [ ! -f "bench/$2.cpp" ]; then
  "${compile[@]}" --target "$1" >/dev/null
  exec "$build/bench/$1" "${@:2}"
fi
"${compile[@]}" --target "$@" >/dev/null
for name in "$@"; do
  echo "== $name"
  "$build/bench/$name"
done
