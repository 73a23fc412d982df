#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program started in a folder whose Zirkelton2.exe is hostile: a directory, a symlink to
# /dev/zero, a FIFO, a 2 GiB sparse file, a truncated ELF, an ELF whose icon section reaches far
# past its end, .ico files with absurd sizes, random bytes, and decompression bombs (.ico files
# whose PNG image inflates to about 1 GB from just under 1 MiB, in several forms, one inside an
# ELF file). Each time start-up must finish (the window shows, in time), the program must answer
# its close box within 1 s of the window's mapping and end with status 0, it may use at most
# 0.5 s more CPU than a start without the file, the file must be read only a little, and the
# memory peak must stay near that of a start without the file. The window must keep the default
# icon, except beside a bomb, whose rows are a valid (transparent) image. A valid .ico, as a
# control, must give the window an icon.
# Usage: hostile_icon_file.sh PROGRAM CLOSE_WINDOW SAMPLE_FILES_PY
set -euo pipefail
program=$(realpath "$1") close_window=$2 samples=$3
. "$(dirname "$0")/../../scripts/test-helpers.sh"
make_work

# At most this much of the file may be read: the extractor's own bound is about 1.3 MiB.
max_read=$((2 * 1024 * 1024))
# The memory peak may exceed that of a start without the file by this much at most.
max_extra_kib=$((16 * 1024))
# So may the CPU time, in milliseconds; a bomb inflated whole costs seconds.
max_extra_cpu_ms=500
# From the window's mapping to the end of the process, the close box sent 0.3 s after the mapping.
max_answer_ms=1000
ticks_per_s=$(getconf CLK_TCK)

python3 "$samples" hostile "$work/samples"
start_xvfb


# run NAME: starts the program in $work/run/NAME (already prepared), checks it, closes it; sets
# peak_kib, read_bytes, has_icon, cpu_ms and answer_ms.
run() {
  local name=$1 folder=$work/run/$1 window pid status=0 mapped stat ticks
  (cd "$folder" && exec env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq -y -o "$work/$name.trace" -e trace=openat,read,pread64,readv,preadv,mmap \
    timeout 60 "$program" >"$work/$name.out" 2>"$work/$name.err") & local app=$!
  started=$app
  window=$(wait_for_window Zirkelton 30) || fail "$name: no window within 30 s"
  mapped=$(date +%s%N)
  sleep 0.3
  if [ "${2:-}" = icon ]; then
    # The icon comes once start-up has read and decoded the file, which under a sanitizer and
    # strace on a busy machine can take longer than the pause above.
    for _ in $(seq 50); do
      xprop -id "$window" _NET_WM_ICON | grep -q 'not found' || break
      sleep 0.1
    done
  fi
  pid=$(xprop -id "$window" _NET_WM_PID | awk '{print $3}')
  peak_kib=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  if xprop -id "$window" _NET_WM_ICON | grep -q 'not found'; then has_icon=no; else has_icon=yes; fi
  # The process's CPU time (user and system, in ticks) as last read before it ends.
  ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  "$close_window" "$window"
  while stat=$(cat "/proc/$pid/stat" 2>/dev/null) && [ "$(echo "$stat" | awk '{print $3}')" != Z ]; do
    ticks=$(echo "$stat" | awk '{print $14 + $15}')
    [ $(( ($(date +%s%N) - mapped) / 1000000 )) -lt 10000 ] || break
    sleep 0.02
  done
  answer_ms=$(( ($(date +%s%N) - mapped) / 1000000 ))
  cpu_ms=$((ticks * 1000 / ticks_per_s))
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && fail "$name: still running 10 s after the close box"
  wait "$app" || status=$?
  [ "$status" -eq 0 ] || fail "$name: exit status $status"
  expect_silent "$work/$name.err"
  # Bytes read from the file itself, whatever its descriptor; mapping it would count as all of it.
  read_bytes=$(awk '/Zirkelton2\.exe>/ && /^[0-9]+ +(read|pread64|readv|preadv)\(/ {
      n = $NF; if (n > 0) total += n } END { print total + 0 }' "$work/$name.trace")
  if grep -E '^[0-9]+ +mmap\(.*Zirkelton2\.exe>' "$work/$name.trace" >/dev/null; then read_bytes=mapped; fi
  printf '%-22s peak %7s KiB, read %9s bytes, CPU %5s ms, closed %5s ms after the mapping, icon %s\n' \
    "$name" "$peak_kib" "$read_bytes" "$cpu_ms" "$answer_ms" "$has_icon"
  [ "$answer_ms" -le "$max_answer_ms" ] || fail "$name: ended $answer_ms ms after the mapping"
}

mkdir -p "$work/run/none"
run none
baseline_kib=$peak_kib
baseline_cpu_ms=$cpu_ms
[ "$has_icon" = no ] || fail "none: an icon without the file"

prepare() {
  local name=$1 folder=$work/run/$1
  mkdir -p "$folder"
  case $name in
    directory) mkdir "$folder/Zirkelton2.exe" ;;
    dev-zero-symlink) ln -s /dev/zero "$folder/Zirkelton2.exe" ;;
    fifo) mkfifo "$folder/Zirkelton2.exe" ;;
    sparse-2gib) truncate -s 2G "$folder/Zirkelton2.exe" ;;
    *) cp "$work/samples/$name" "$folder/Zirkelton2.exe" ;;
  esac
}

bombs=(bomb bomb-split-idat bomb-interlaced bomb-1x1 bomb-16bit bomb-no-end bomb-profile bomb-in-elf)
for name in directory dev-zero-symlink fifo sparse-2gib truncated-elf forged-icon-section absurd-ico \
            absurd-ico-entry random-bytes "${bombs[@]}"; do
  prepare "$name"
  case " ${bombs[*]} " in *" $name "*) run "$name" icon ;; *) run "$name" ;; esac
  case " ${bombs[*]} " in
    *" $name "*) [ "$has_icon" = yes ] || fail "$name: the image's rows gave no icon" ;;
    *) [ "$has_icon" = no ] || fail "$name: the window got an icon" ;;
  esac
  [ "$read_bytes" != mapped ] || fail "$name: the file was mapped"
  [ "$read_bytes" -le "$max_read" ] || fail "$name: $read_bytes bytes read"
  [ "$peak_kib" -le $((baseline_kib + max_extra_kib)) ] || fail "$name: memory peak $peak_kib KiB"
  [ "$cpu_ms" -le $((baseline_cpu_ms + max_extra_cpu_ms)) ] || fail "$name: $cpu_ms ms of CPU"
done

prepare valid-ico
run valid-ico icon
[ "$has_icon" = yes ] || fail "valid-ico: the window kept the default icon"
echo "hostile Zirkelton2.exe: ok"
