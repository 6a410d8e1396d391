#!/usr/bin/env bash
# bench/run.sh NAME: builds one benchmark in Release and runs it. Its last
# line reads "ratio NAME VALUE" (program time / plain loop time).
set -euo pipefail
name="${1:?usage: bench/run.sh NAME}"
cd "$(dirname "$0")/.."
bash scripts/setup.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target "$name" >/dev/null
QT_QPA_PLATFORM=offscreen exec "./build/bench/bench/$name" "${@:2}"
