#!/usr/bin/env bash
# Runs the game once with its input recorded, for the soak and balance tools: the output goes to LOG and
# the recording to REPLAY; when the run fails (a non-zero status, a crash, a sanitizer or leak report in
# its output) the recording stays beside the log so the failure can be watched again, otherwise it goes.
#
#   tools/recorded_run.sh LOG REPLAY build/asan/app/airstrike --headless --autoplay 10 --seed 3
#
# Exits with the game's status (1 when the run passed but its output holds a sanitizer report). A caller
# that judges the run by more than that (levels played, memory) sets AIRSTRIKE_KEEP_RECORDING=1: the
# recording then stays whatever happens, and the caller removes it once the run passed.
set -uo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 LOG REPLAY GAME [ARGS...]" >&2
  exit 2
fi
log=$1
replay=$2
shift 2
"$@" --record "$replay" >"$log" 2>&1
status=$?
if [ $status -eq 0 ] && grep -qE 'ERROR: (Address|Leak|Thread|Memory)Sanitizer|runtime error:|SUMMARY: .*Sanitizer' "$log"; then
  status=1
fi
if [ $status -eq 0 ]; then
  [ "${AIRSTRIKE_KEEP_RECORDING:-0}" = 1 ] || rm -f "$replay"
elif [ -s "$replay" ]; then
  echo "$0: the run failed (status $status); log: $log, replay: $replay (watch it: airstrike --replay $replay)" >&2
else
  echo "$0: the run failed (status $status) before its recording started; log: $log" >&2
fi
exit $status
