#!/bin/bash
# Replays planted faults: each patch is applied, one at a time, to a scratch
# copy of the tree (a detached git worktree, never this one), which is then
# built and tested with tools/test.sh; the patch is taken out again before
# the next. A fault counts as caught when the tests fail with it in.
#
#   tools/fault-check.sh [-s SCRATCH] [-r REV] [-f] [-B] PATCH_DIR|PATCH...
#
#   -s SCRATCH  the scratch worktree (default /tmp/tavix-fault-check-$UID);
#               made from REV when missing, with a build tree of its own
#               (SCRATCH/build: the first set-up takes as long as a fresh one)
#   -r REV      the revision the faults are planted in (default HEAD)
#   -f          a fault that its own tests miss runs the whole suite too
#   -B          no baseline: do not first run each test selection unpatched
#
# A patch is a "git diff" with a few header lines before it:
#   Area: jobs
#   Tests: -R ^cut_extra_test$        (ctest arguments; none: the whole suite)
#   Build: cut_extra_test             (the targets those tests need; none: all)
#   Fault: what the change breaks
# Results go to standard output and to results.tsv beside the patches:
# patch, area, caught|missed|build-failed|not-applied|base-fails, the ctest
# entries that failed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
scratch=/tmp/tavix-fault-check-$(id -u)
rev=HEAD
full=no
baseline=yes
while getopts "s:r:fB" option; do
  case $option in
    s) scratch=$(realpath -m "$OPTARG") ;;
    r) rev=$OPTARG ;;
    f) full=yes ;;
    B) baseline=no ;;
    *) sed -n '2,24p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { sed -n '2,24p' "$0" >&2; exit 2; }

patches=()
for arg in "$@"; do
  if [ -d "$arg" ]; then
    while IFS= read -r p; do patches+=("$(realpath "$p")"); done < <(ls "$arg"/*.patch | sort)
  else
    patches+=("$(realpath "$arg")")
  fi
done
[ ${#patches[@]} -gt 0 ] || { echo "no patches" >&2; exit 2; }
results=$(dirname "${patches[0]}")/results.tsv

if [ ! -d "$scratch/.git" ] && [ ! -f "$scratch/.git" ]; then
  git -C "$here" worktree add --detach "$scratch" "$rev" >/dev/null
  # The browser tests' packages, as set-up would install them.
  if [ -d "$here/tests/browser/node_modules" ]; then
    cp -a "$here/tests/browser/node_modules" "$scratch/tests/browser/"
  fi
else
  git -C "$scratch" checkout -q --detach "$(git -C "$here" rev-parse "$rev")"
fi
restore() { git -C "$scratch" checkout -q -- . && git -C "$scratch" clean -fdq -e /build/ -e node_modules/; }
restore
trap restore EXIT

# Runs the tests ($@: ctest arguments) in the scratch tree, after building
# $targets (all when empty); prints the failed entries; true when all passed.
targets=""
run_tests() {
  local log
  log=$(mktemp)
  if [ -n "$targets" ] && [ -f "$scratch/build/CMakeCache.txt" ]; then
    # shellcheck disable=SC2086  # one word per target
    if ! cmake --build "$scratch/build" -j 8 --target $targets >"$log" 2>&1; then
      echo "BUILD-FAILED"
      cp "$log" "$scratch/build/fault-check-last.log"
      rm -f "$log"
      return 1
    fi
    export TAVIX_BUILD_TARGET=tavix  # set-up then builds no more than that
  else
    unset TAVIX_BUILD_TARGET
  fi
  if "$scratch/tools/test.sh" "$scratch/build" "$@" >"$log" 2>&1; then
    rm -f "$log"
    return 0
  fi
  if grep -q "Build failed" "$log"; then
    echo "BUILD-FAILED"
  else
    sed -n '/The following tests FAILED:/,$p' "$log" | grep -E '^\s+[0-9]+ - ' |
      sed -E 's/^\s+[0-9]+ - ([^ ]+).*/\1/' | tr '\n' ' '
  fi
  cp "$log" "$scratch/build/fault-check-last.log"
  rm -f "$log"
  return 1
}

header() { sed -n "s/^$2: *//p" "$1" | head -1; }

if [ "$baseline" = yes ]; then
  declare -A seen=()
  for p in "${patches[@]}"; do
    selection=$(header "$p" Tests)
    targets=$(header "$p" Build)
    [ -n "${seen[$selection]:-}" ] && continue
    seen[$selection]=1
    # shellcheck disable=SC2086  # the selection is ctest's words
    if ! failed=$(run_tests $selection); then
      echo "baseline fails for '${selection:-whole suite}': $failed" >&2
      echo "The tree fails without any fault; mend that first." >&2
      exit 1
    fi
    echo "baseline passes: ${selection:-whole suite}"
  done
fi

for p in "${patches[@]}"; do
  name=$(basename "$p" .patch)
  area=$(header "$p" Area)
  selection=$(header "$p" Tests)
  targets=$(header "$p" Build)
  restore
  if ! git -C "$scratch" apply "$p" 2>/dev/null; then
    verdict=not-applied failed=""
  else
    # shellcheck disable=SC2086
    if failed=$(run_tests $selection); then
      verdict=missed
      if [ "$full" = yes ] && [ -n "$selection" ]; then
        targets=""
        if ! failed=$(run_tests); then verdict=caught; fi
      fi
    else
      verdict=caught
      [ "$failed" = BUILD-FAILED ] && verdict=build-failed
    fi
  fi
  printf '%s\t%s\t%s\t%s\n' "$name" "$area" "$verdict" "$failed" | tee -a "$results"
done
