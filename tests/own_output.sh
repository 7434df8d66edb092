#!/bin/sh
# Runs one test command with its output going into a file, shown when the
# command has ended. A program the test left running (a console host, a
# child of a child) then holds that file, not CTest's pipe, so CTest sees
# the end of the entry when the test program ends instead of waiting for
# its own time-out.
#   own_output.sh LOG COMMAND...
log=$1
shift
"$@" </dev/null >"$log" 2>&1
sh "$(dirname "$0")/ran_whole.sh" "$log" $?
rc=$?
cat "$log"
rm -f "$log"
exit $rc
