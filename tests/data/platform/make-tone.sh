#!/usr/bin/env bash
# Makes tone.ogg: half a second of a 440 Hz sine at half scale, mono, 22050 Hz, with a title and
# an artist comment. Needs python3 and oggenc (vorbis-tools).
set -euo pipefail
cd "$(dirname "$0")"
python3 - <<'PY' | oggenc --quiet --raw --raw-rate=22050 --raw-chan=1 --raw-bits=16 --raw-endianness=0 \
    --serial=1 --title="Tone" --artist="Pawrindle tests" -q 2 -o tone.ogg -
import math, struct, sys
rate, seconds = 22050, 0.5
frames = int(rate * seconds)
data = b"".join(struct.pack("<h", int(16383 * math.sin(2 * math.pi * 440 * i / rate))) for i in range(frames))
sys.stdout.buffer.write(data)
PY
