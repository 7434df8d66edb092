#!/bin/sh
# The exit code a test entry ends with: the program's own, except that a
# GoogleTest run counts only once it has said that its tests ran (a test
# program that crashed under Wine can still end with 0).
#   ran_whole.sh LOG CODE
log=$1 rc=$2
if [ "$rc" = 0 ] && grep -q '^\[==========\] Running' "$log" &&
  ! grep -qE '^\[==========\] [0-9]+ tests? from [0-9]+ test (suite|case)s? ran\.' "$log"; then
  echo "the program ended without finishing its tests (it crashed, or was ended)" >>"$log"
  rc=1
fi
exit "$rc"
