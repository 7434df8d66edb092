#!/bin/bash
# Runs a command with a sound device of its own: a PulseAudio server with a
# null sink in a private runtime folder (a browser without one plays no audio).
# Usage: with_sound.sh COMMAND [ARGS...]
set -euo pipefail
runtime=$(mktemp -d /tmp/tavix-sound.XXXXXX)
export XDG_RUNTIME_DIR=$runtime PULSE_RUNTIME_PATH=$runtime/pulse
pulseaudio -n --daemonize=no --exit-idle-time=-1 --load="module-null-sink" \
  --load="module-native-protocol-unix" >"$runtime/pulseaudio.log" 2>&1 &
sound=$!
stop() { kill "$sound" 2>/dev/null || true; wait "$sound" 2>/dev/null || true; rm -rf "$runtime"; }
trap stop EXIT
# Ready when its socket is there (or gone when it failed).
for _ in $(seq 1 200); do
  [ -S "$runtime/pulse/native" ] && break
  kill -0 "$sound" 2>/dev/null || { cat "$runtime/pulseaudio.log" >&2; echo "pulseaudio did not start" >&2; exit 1; }
  sleep 0.05
done
[ -S "$runtime/pulse/native" ] || { echo "pulseaudio made no socket in 10 s" >&2; exit 1; }
"$@"
