#!/usr/bin/env bash
# Regenerates the compiled-in tones (needs sox). The results are committed,
# so building does not need sox.
set -euo pipefail
out=$(cd "$(dirname "$0")/.." && pwd)/src/resources/resources
mkdir -p "$out/rings"
common=(-r 8000 -c 1 -b 16 -e signed-integer)
# Ring: two bursts of 400/450 Hz, then a pause; the engine loops it.
sox -n "${common[@]}" "$out/rings/ring.wav" synth 0.4 sine 400 sine 450 remix - gain -8 pad 0 0.2 repeat 1 pad 0 2
# Ringback: 425 Hz for one second, then four seconds of silence.
sox -n "${common[@]}" "$out/rings/ringback.wav" synth 1 sine 425 gain -10 pad 0 4
