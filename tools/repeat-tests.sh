#!/bin/bash
# Runs the whole test command (tools/test.sh) several times in a row, in one
# or more copies side by side, and prints what failed, by test, and how often.
# Each copy is a snapshot of this work tree (tracked and untracked files, no
# build trees) with a build tree of its own, as a fresh clone would be.
#
#   Usage: tools/repeat-tests.sh [-n RUNS] [-c COPIES] [-t CPUS] [-w WORKDIR] [-- CTEST_ARGS...]
#     -n RUNS    runs in a row in every copy (default 10)
#     -c COPIES  copies running side by side (default 1)
#     -t CPUS    run every copy under taskset -c CPUS (for example 0,1)
#     -w WORKDIR where the copies and logs go (default /tmp/tavix-repeat)
# Exits 0 when every run of every copy passed.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=10 copies=1 cpus="" work=/tmp/tavix-repeat
while getopts "n:c:t:w:" option; do
  case $option in
    n) runs=$OPTARG ;;
    c) copies=$OPTARG ;;
    t) cpus=$OPTARG ;;
    w) work=$OPTARG ;;
    *) sed -n '2,12p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ "${1:-}" = "--" ] && shift
mkdir -p "$work"
work=$(realpath "$work")

# A snapshot per copy; a copy kept from an earlier call keeps its build tree,
# and every file of the new snapshot gets a fresh time, so nothing built
# from older sources survives.
snapshot() {  # snapshot DEST
  local dest=$1
  mkdir -p "$dest"
  (cd "$here" && git ls-files -co --exclude-standard -z) |
    (cd "$here" && tar --null -T - -cf -) | (cd "$dest" && tar -xf - --touch)
}

run_copy() {  # run_copy INDEX
  local index=$1 src="$work/copy$1" log start code
  shift
  for run in $(seq "$runs"); do
    log="$work/copy$index-run$run.log"
    start=$(date +%s)
    if [ -n "$cpus" ]; then
      taskset -c "$cpus" "$src/tools/test.sh" "$src/build" "$@" >"$log" 2>&1
    else
      "$src/tools/test.sh" "$src/build" "$@" >"$log" 2>&1
    fi
    code=$?
    echo "copy $index run $run: exit $code after $(( $(date +%s) - start )) s ($log)"
  done
}

rm -f "$work"/copy*-run*.log
for index in $(seq "$copies"); do snapshot "$work/copy$index"; done
for index in $(seq "$copies"); do run_copy "$index" "$@" & done
wait

# What failed: the CTest entries (with their time-outs) and, inside them,
# the GoogleTest cases and script checks that failed.
echo
echo "Failures over $runs run(s) in $copies copy(ies)${cpus:+ on CPUs $cpus}:"
failed=0 total=0
for log in "$work"/copy*-run*.log; do
  [ -f "$log" ] || continue
  total=$((total + 1))
  grep -qE '^100% tests passed' "$log" || failed=$((failed + 1))
done
for log in "$work"/copy*-run*.log; do
  [ -f "$log" ] || continue
  sed -n '/The following tests FAILED:/,$p' "$log" |
    sed -nE 's/^[[:space:]]*[0-9]+ - ([^ ]+) \((.*)\)$/entry \1 (\2)/p'
  grep -oE '^\[  FAILED  \] [A-Za-z0-9_/.]+ \([0-9]+ ms\)' "$log" | sed -E 's/^\[  FAILED  \] ([^ ]+) .*/case \1/'
  grep -oE '^FAIL: .*' "$log" | sed 's/^/check /'
  grep -q 'The following tests FAILED' "$log" || grep -qE '^100% tests passed' "$log" ||
    echo "run $(basename "$log" .log) ended before its tests finished (see the log)"
done | sort | uniq -c | sort -rn
echo "$((total - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
