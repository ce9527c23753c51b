#!/usr/bin/env bash
# Regenerates the compiled-in tones (needs sox, and espeak-ng for the spoken
# announcement). The results are committed, so building needs neither.
set -euo pipefail
out=$(cd "$(dirname "$0")/.." && pwd)/src/resources/resources
mkdir -p "$out/rings"
common=(-r 8000 -c 1 -b 16 -e signed-integer)
# Ring: two bursts of 400/450 Hz, then a pause; the engine loops it.
sox -n "${common[@]}" "$out/rings/ring.wav" synth 0.4 sine 400 sine 450 remix - gain -8 pad 0 0.2 repeat 1 pad 0 2
# Ringback: 425 Hz for one second, then four seconds of silence.
sox -n "${common[@]}" "$out/rings/ringback.wav" synth 1 sine 425 gain -10 pad 0 4
# Not available, in Russian: the special information tone (950, 1400,
# 1800 Hz) once, then the spoken announcement; the Russian catalogue names this
# file in place of phone-notavailable.wav.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sox -n "${common[@]}" "$work/sit.wav" synth 0.33 sine 950 : synth 0.33 sine 1400 : synth 0.33 sine 1800 \
    gain -10 pad 0 0.4
espeak-ng -v ru -s 145 -w "$work/speech.wav" "Абонент временно недоступен. Пожалуйста, перезвоните позднее."
sox "$work/speech.wav" "${common[@]}" "$work/speech8k.wav" gain -6 highpass 300 lowpass 3400 norm -6
sox "$work/sit.wav" "$work/speech8k.wav" "${common[@]}" "$out/rings/phone-notavailable_rus.wav" pad 0 0.3
# Message received (two chimes, one per platform style) and message sent.
sox -n "${common[@]}" "$out/rings/message_iphone_mac.wav" synth 0.12 sine 880 : synth 0.18 sine 1320 gain -10 fade 0 0 0.05
sox -n "${common[@]}" "$out/rings/message_android_windows.wav" synth 0.15 sine 660 : synth 0.15 sine 990 gain -10 fade 0 0 0.05
mkdir -p "$out/sounds"
sox -n "${common[@]}" "$out/sounds/send_message.wav" synth 0.1 sine 1200 gain -12 fade 0 0 0.03
