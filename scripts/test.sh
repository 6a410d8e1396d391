#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs every test.
# `bash scripts/test.sh asan` does the same under AddressSanitizer and
# UndefinedBehaviorSanitizer (build/asan; options in CMakePresets.json).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
preset=${1:-default}
[ $# -eq 0 ] && [ "${CI:-}" = "true" ] && preset=ci
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
