#!/usr/bin/env bash
# bench/run.sh NAME [NAME...]: builds the benchmarks named in Release and
# runs them one after the other. Each one's last line reads
# "ratio NAME VALUE" (program time / plain loop time). With one NAME, the
# words after it are passed on to it.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: bench/run.sh NAME [NAME...]" >&2; exit 2; }
cd "$(dirname "$0")/.."
bash scripts/setup.sh bench
cmake --preset bench >/dev/null
export QT_QPA_PLATFORM=offscreen
if [ $# -eq 1 ] || [ ! -f "bench/$2.cpp" ]; then
  cmake --build --preset bench --target "$1" >/dev/null
  exec "./build/bench/bench/$1" "${@:2}"
fi
cmake --build --preset bench --target "$@" >/dev/null
for name in "$@"; do
  echo "== $name"
  "./build/bench/bench/$name"
done
