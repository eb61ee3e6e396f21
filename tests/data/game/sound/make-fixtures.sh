#!/usr/bin/env bash
# Makes the sound fixtures of the game's sound tests. Needs python3 and oggenc (vorbis-tools).
#   long.ogg:  0.2 s of a 441 Hz sine, mono, 44100 Hz (a blip longer than its cut-off).
#   short.ogg: 0.03 s of the same sine (a blip that ends by itself).
set -euo pipefail
cd "$(dirname "$0")"
make() {
    python3 - "$1" <<'PY' | oggenc --quiet --raw --raw-rate=44100 --raw-chan=1 --raw-bits=16 --raw-endianness=0 --serial=1 -q 2 -o "$2" -
import math, struct, sys
rate = 44100
n = int(rate * float(sys.argv[1]))
sys.stdout.buffer.write(b"".join(struct.pack("<h", int(16383 * math.sin(2 * math.pi * 441 * i / rate))) for i in range(n)))
PY
}
make 0.2 long.ogg
make 0.03 short.ogg
