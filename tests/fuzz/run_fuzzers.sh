#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs each libFuzzer program of a fuzz build for a bounded time, one after the other, and prints a
# table of executions and coverage: run_fuzzers.sh BUILD_DIR SECONDS_EACH
#
# New inputs go to BUILD_DIR/fuzz-corpus/<entry>, which later runs start from; the seed folders and
# tests/fuzz/regressions are only read. An input that fails is written to BUILD_DIR/fuzz-crashes/;
# keep it as a regression case by copying it to tests/fuzz/regressions/<entry>/ once it is fixed.
set -uo pipefail
build=$(realpath "$1")
seconds=$2
here=$(dirname "$(realpath "$0")")
entries=(png_loader icon_extractor event_handler)
# Options of one entry: the event fuzzer's inputs may be 4000 bytes long from the start (libFuzzer
# otherwise lets them grow only slowly), so that sequences of hundreds of steps are tried.
declare -A options=([event_handler]="-max_len=4000 -len_control=0")

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$here/../sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

mkdir -p "$build/fuzz-crashes" "$build/fuzz-logs"
failed=0
summary=()
for entry in "${entries[@]}"; do
  program=$build/tests/fuzz/${entry}_fuzz
  corpus=$build/fuzz-corpus/$entry
  log=$build/fuzz-logs/$entry.log
  mkdir -p "$corpus"
  mapfile -t dirs < <(grep -v '^$' "$build/tests/fuzz/$entry.dirs" | while read -r d; do [ -d "$d" ] && echo "$d"; done)
  echo "fuzzing $entry for $seconds s"
  # shellcheck disable=SC2086
  "$program" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=3072 -print_final_stats=1 ${options[$entry]:-} \
    -artifact_prefix="$build/fuzz-crashes/$entry-" "$corpus" "${dirs[@]}" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  size=$(find "$corpus" -type f | wc -l)
  if [ $status -ne 0 ]; then
    failed=1
    echo "$entry FAILED (status $status); the end of $log:"
    tail -n 40 "$log"
    ls "$build/fuzz-crashes/$entry-"* 2>/dev/null
  fi
  summary+=("$(printf '%-16s %10s %8s %8s %8s  %s' "$entry" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$size" \
    "$([ $status -eq 0 ] && echo ok || echo FAILED)")")
done

printf '\n%-16s %10s %8s %8s %8s  %s\n' entry executions edges features corpus result
printf '%s\n' "${summary[@]}"
exit $failed
