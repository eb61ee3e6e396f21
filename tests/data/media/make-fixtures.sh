#!/usr/bin/env bash
# Makes the sound fixtures of the media tests. Needs python3 and oggenc (vorbis-tools).
#   tone.ogg:  one second of a 441 Hz sine at half scale, mono, 44100 Hz, with a full set of tags.
#   noise.ogg: two seconds of fixed pseudo-random noise, mono, 44100 Hz, untagged; large enough
#              to span several Ogg pages, so that it can be cut or damaged part way.
#   manifest/default.json: an asset library over this folder, with a file that is not a sound
#              and one that is missing.
set -euo pipefail
cd "$(dirname "$0")"
encode() {
    oggenc --quiet --raw --raw-rate=44100 --raw-chan=1 --raw-bits=16 --raw-endianness=0 --serial=1 -q 2 "$@"
}
python3 - <<'PY' | encode --title="Tone" --artist="Pawrindle tests" --album="Fixtures" --date="2024" \
    --genre="Test" --tracknum="3" -c "COMMENT=A plain sine" -o tone.ogg -
import math, struct, sys
rate = 44100
data = b"".join(struct.pack("<h", int(16383 * math.sin(2 * math.pi * 441 * i / rate))) for i in range(rate))
sys.stdout.buffer.write(data)
PY
python3 - <<'PY' | encode -o noise.ogg -
import random, struct, sys
rng = random.Random(7)
sys.stdout.buffer.write(b"".join(struct.pack("<h", rng.randint(-12000, 12000)) for _ in range(2 * 44100)))
PY
mkdir -p manifest
size() { stat -c %s "$1"; }
cat > manifest/default.json <<JSON
{
  "name": "default",
  "assets": [
    {"id": "sounds/tone.ogg", "path": "tone.ogg", "type": "SOUND", "size": $(size tone.ogg)},
    {"id": "sounds/noise.ogg", "path": "noise.ogg", "type": "SOUND", "size": $(size noise.ogg)},
    {"id": "sounds/script.ogg", "path": "make-fixtures.sh", "type": "SOUND", "size": $(size make-fixtures.sh)},
    {"id": "sounds/gone.ogg", "path": "gone.ogg", "type": "SOUND", "size": 10},
    {"id": "text/tone.txt", "path": "tone.ogg", "type": "TEXT", "size": $(size tone.ogg)}
  ]
}
JSON
