#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each one for SECONDS
# (default 30) on a copy of its seed corpus, FUZZ_JOBS (default 4) at a time.
# Any crash, sanitizer report, leak, input slower than the time-out or input
# over the memory limit fails the run; its input is kept in
# build-fuzz/fuzz-findings/<target>/ and its log is printed.
#
#   tests/fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-30}
shift || true
jobs=${FUZZ_JOBS:-4}
# Limits for every input: memory in MB, and time in seconds. An input takes
# milliseconds; the time limit leaves room for a busy machine, so that only a
# hang fails the run.
rss_limit_mb=${FUZZ_RSS_MB:-2048}
timeout_s=${FUZZ_TIMEOUT:-5}

scripts/deps.sh clang libclang-rt-14-dev
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRENLO_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz --target fuzzers -j"$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in tests/fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi
here=$(pwd)
work=$(mktemp -d)
# The files the targets write for every input go to memory where there is a
# place for them.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=$(mktemp -d /dev/shm/brenlo-fuzz.XXXXXX); else scratch=$work; fi
trap 'rm -rf "$work" "$scratch"' EXIT
export BRENLO_FUZZ_DIR=$scratch
findings="$here/build-fuzz/fuzz-findings"
rm -rf "$findings"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$here/tests/fuzz/lsan.supp:print_suppressions=0
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work

run_one() {
  local t=$1 dir=$work/$1
  mkdir -p "$dir/corpus"
  cp tests/fuzz/corpus/"$t"/* "$dir/corpus/"
  local dict=()
  [ -f tests/fuzz/"$t".dict ] && dict=(-dict="$here/tests/fuzz/$t.dict")
  (cd "$dir" && "$here/build-fuzz/fuzz-bin/fuzz_$t" -max_total_time="$seconds" \
     -rss_limit_mb="$rss_limit_mb" -timeout="$timeout_s" -print_final_stats=1 -artifact_prefix="$dir/" \
     "${dict[@]}" "$dir/corpus" >"$dir/log" 2>&1)
}

declare -A pid_of
failed=()
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$t" &
  pid_of[$t]=$!
done
for t in "${targets[@]}"; do
  if wait "${pid_of[$t]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$t/log" | grep -o '[0-9]*$' || true)
    cov=$(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$work/$t/log" | tail -1 | grep -o 'cov: [0-9]* ft: [0-9]*' || true)
    echo "fuzz_$t: ${runs:-?} inputs, $cov, nothing found"
  else
    failed+=("$t")
    echo "fuzz_$t: FAILED"
    tail -n 60 "$work/$t/log"
    mkdir -p "$findings/$t"
    find "$work/$t" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \
      -o -name 'slow-unit-*' \) -exec cp {} "$findings/$t/" \;
    cp "$work/$t/log" "$findings/$t/log"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $findings)"
  exit 1
fi
