#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang (build/fuzz) and runs each
# for a bounded time. Run by hand; CI does not run it.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target defaults to $ORVELLA_FUZZ_SECONDS, else 60. The corpus
# grows in build/fuzz/corpus/TARGET and is kept between runs. A crash leaves
# its input in build/fuzz/crashes/ and makes the script exit non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
packages=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

seconds=${ORVELLA_FUZZ_SECONDS:-60}
if (($#)) && [[ $1 =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

out=build/fuzz
targets=("$@")
if ((${#targets[@]} == 0)); then
  for exe in "$out"/fuzz/*_fuzz; do targets+=("$(basename "$exe")"); done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
mkdir -p "$out/crashes" "$out/logs"
failed=()
for t in "${targets[@]}"; do
  exe=$out/fuzz/$t
  [ -x "$exe" ] || { echo "no fuzz target $t in $out/fuzz" >&2; exit 2; }
  mkdir -p "$out/corpus/$t"
  log=$out/logs/$t.log
  echo "== $t: ${seconds}s"
  rc=0
  "$exe" "$out/corpus/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$out/crashes/$t-" >"$log" 2>&1 || rc=$?
  grep -E '^stat::(number_of_executed_units|new_units_added):' "$log" | tr '\n' ' ' || true
  echo "corpus: $(find "$out/corpus/$t" -type f | wc -l) inputs"
  if ((rc != 0)); then
    failed+=("$t")
    echo "!! $t failed (exit $rc); log: $log" >&2
    grep -E 'ERROR: |runtime error:|SUMMARY:|Test unit written to' "$log" >&2 || tail -n 30 "$log" >&2
    for f in $(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log"); do
      echo "input $f:" >&2
      od -A d -t x1z -v "$f" | head -n 20 >&2
      echo "repeat it with: $exe $f" >&2
    done
  fi
done

if ((${#failed[@]})); then
  echo "fuzz targets that crashed: ${failed[*]}" >&2
  exit 1
fi
echo "every fuzz target ran ${seconds}s without a crash"
