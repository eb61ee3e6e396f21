"""Synthesises every sound of the game and the engine and encodes it as Ogg Vorbis.

The samples are computed here (fixed seeds, no clock), written as WAV and handed to the
Vorbis encoder with a fixed stream serial number, so each file repeats byte for byte."""
import math
import os
import shutil
import struct
import subprocess
import tempfile
import wave

import qvgen

RATE = 22050
TAU = 2.0 * math.pi
SINE = [math.sin(TAU * i / 4096.0) for i in range(4096)]


def sine(phase):
    return SINE[int(phase * 4096.0) & 4095]


def tri(phase):
    p = phase - math.floor(phase)
    return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p


def square(phase, duty=0.5):
    return 1.0 if phase - math.floor(phase) < duty else -1.0


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def add(buf, start, samples, gain=1.0, wrap=False):
    n = len(buf)
    for i, v in enumerate(samples):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            break
        buf[j] += v * gain


def env_adsr(n, attack, release, sustain_level=1.0, decay=0.0):
    out = []
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    d = int(decay * RATE)
    for i in range(n):
        if i < a:
            e = i / a
        elif i < a + d:
            e = 1.0 - (1.0 - sustain_level) * (i - a) / d
        else:
            e = sustain_level
        if i >= n - r:
            e *= max(0.0, (n - i) / r)
        out.append(e)
    return out


def tone(freq, seconds, wave_fn=sine, attack=0.005, release=0.03, vibrato=0.0, sweep=0.0, decay_rate=0.0):
    n = int(seconds * RATE)
    env = env_adsr(n, attack, release)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + sweep * t) * (1.0 + vibrato * sine(5.5 * t))
        phase += f / RATE
        v = wave_fn(phase) * env[i]
        if decay_rate:
            v *= math.exp(-decay_rate * t)
        out.append(v)
    return out


def noise(n, rng):
    return [rng.signed() for _ in range(n)]


def lowpass(samples, cutoff, circular=False):
    """One-pole low-pass; circular filtering runs twice round so a loop stays seamless."""
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    y = 0.0
    if circular:
        for v in samples:
            y += a * (v - y)
    out = []
    for v in samples:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(samples, cutoff, circular=False):
    low = lowpass(samples, cutoff, circular)
    return [v - l for v, l in zip(samples, low)]


def normalise(samples, peak=0.9):
    m = max((abs(v) for v in samples), default=0.0)
    if m == 0.0:
        return samples
    return [v * peak / m for v in samples]


def midi(n):
    return 440.0 * 2.0 ** ((n - 69) / 12.0)


# Effects ------------------------------------------------------------------------------------

def sfx_camera_shutter():
    rng = qvgen.Lcg(11)
    out = silence(0.3)
    click = [v * math.exp(-i / 60.0) for i, v in enumerate(noise(900, rng))]
    add(out, 0, highpass(click, 2000))
    add(out, int(0.11 * RATE), highpass([v * math.exp(-i / 120.0) for i, v in enumerate(noise(1800, rng))], 1200), 0.8)
    return normalise(out)


def sfx_ghost():
    n = int(0.9 * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 520.0 - 260.0 * t + 30.0 * sine(6.0 * t)
        phase += f / RATE
        e = min(1.0, t / 0.15) * max(0.0, 1.0 - t / 0.9)
        out.append((0.7 * sine(phase) + 0.3 * sine(phase * 1.5)) * e)
    return normalise(out, 0.8)


def sfx_arpeggio(notes, step, length, fn):
    out = silence(step * len(notes) + length)
    for k, note in enumerate(notes):
        add(out, int(k * step * RATE), tone(midi(note), length, fn, release=length * 0.6), 0.6)
    return normalise(out)


def sfx_space_trash():
    n = int(0.6 * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 300.0 * (1.0 - t * 1.2) + 40.0
        phase += f / RATE
        e = max(0.0, 1.0 - t / 0.6)
        out.append(square(phase, 0.3) * e * (0.6 + 0.4 * square(t * 18.0)))
    return normalise(lowpass(out, 2500))


def sfx_timer_warning():
    out = silence(0.45)
    for k, note in enumerate((84, 84)):
        add(out, int(k * 0.2 * RATE), tone(midi(note), 0.12, lambda p: square(p, 0.25), release=0.02), 0.5)
    return normalise(lowpass(out, 4000), 0.7)


# Speech blips ---------------------------------------------------------------------------------

VOWELS = "aeiouy"


def blip(letter):
    """A short voiced chirp; each letter has its own pitch and colour."""
    idx = ord(letter) - ord("a")
    base = 300.0 + 18.0 * ((idx * 7) % 26)
    vowel = letter in VOWELS
    seconds = 0.075 if vowel else 0.055
    duty = 0.5 if vowel else 0.25 + 0.02 * (idx % 5)
    n = int(seconds * RATE)
    env = env_adsr(n, 0.004, 0.025)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = base * (1.0 + (0.25 if vowel else -0.15) * t / seconds)
        phase += f / RATE
        v = 0.6 * tri(phase) + 0.4 * square(phase, duty) * (0.5 if vowel else 0.8)
        out.append(v * env[i])
    return normalise(lowpass(out, 3200), 0.7)


# Ambience loops -------------------------------------------------------------------------------

def loop_noise(seconds, seed, cutoff, hp=0.0):
    n = int(seconds * RATE)
    rng = qvgen.Lcg(seed)
    x = noise(n, rng)
    y = lowpass(x, cutoff, circular=True)
    if hp:
        y = highpass(y, hp, circular=True)
    return y


def chirp(freq, seconds, rng, trill=0.0):
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + 0.35 * math.sin(math.pi * t / seconds)) * (1.0 + trill * sine(30.0 * t))
        phase += f / RATE
        e = math.sin(math.pi * i / n)
        out.append(sine(phase) * e * e)
    return out


def slow(n, cycles, offset=0.0):
    """A smooth modulation with a whole number of cycles in the loop."""
    return [0.5 + 0.5 * math.sin(TAU * (cycles * i / n + offset)) for i in range(n)]


def amb_suburbs():
    sec = 6.0
    base = loop_noise(sec, 101, 500)
    n = len(base)
    mod = slow(n, 2)
    out = [v * (0.35 + 0.25 * m) for v, m in zip(base, mod)]
    rng = qvgen.Lcg(102)
    for k, when in enumerate((0.4, 1.9, 3.1, 4.6, 5.5)):
        add(out, int(when * RATE), chirp(2400 + 300 * (k % 3), 0.09, rng), 0.12, wrap=True)
    return out


def amb_warf():
    sec = 6.0
    base = loop_noise(sec, 201, 350)
    n = len(base)
    swell = slow(n, 3)
    out = [v * (0.2 + 0.8 * s) for v, s in zip(base, swell)]
    # Wood creaks and a far gull.
    add(out, int(1.2 * RATE), tone(140, 0.35, lambda p: square(p, 0.1), release=0.2, vibrato=0.08), 0.03, wrap=True)
    add(out, int(4.0 * RATE), tone(1300, 0.4, sine, release=0.2, sweep=-0.9), 0.05, wrap=True)
    return out


def amb_pool():
    sec = 5.0
    base = loop_noise(sec, 301, 1500, hp=300)
    n = len(base)
    mod = slow(n, 5)
    out = [v * (0.2 + 0.3 * m) for v, m in zip(base, mod)]
    rng = qvgen.Lcg(302)
    for when in (0.7, 2.6, 3.9):
        splash = [v * math.exp(-i / 1500.0) for i, v in enumerate(noise(6000, rng))]
        add(out, int(when * RATE), lowpass(splash, 1800), 0.5, wrap=True)
    return out


def amb_city():
    sec = 6.0
    rumble = loop_noise(sec, 401, 180)
    hiss = loop_noise(sec, 402, 2500, hp=800)
    n = len(rumble)
    mod = slow(n, 1)
    out = [2.0 * r * (0.6 + 0.4 * m) + 0.15 * h for r, h, m in zip(rumble, hiss, mod)]
    horn = [0.5 * (square(p / RATE * 370.0, 0.5) + square(p / RATE * 466.0, 0.5)) for p in range(int(0.25 * RATE))]
    horn = lowpass([v * e for v, e in zip(horn, env_adsr(len(horn), 0.01, 0.05))], 1500)
    add(out, int(3.3 * RATE), horn, 0.06, wrap=True)
    return out


def amb_park():
    sec = 6.0
    breeze = loop_noise(sec, 501, 700)
    n = len(breeze)
    mod = slow(n, 2, 0.25)
    out = [v * (0.2 + 0.3 * m) for v, m in zip(breeze, mod)]
    rng = qvgen.Lcg(502)
    for k, when in enumerate((0.2, 0.35, 1.5, 2.2, 2.33, 3.8, 4.4, 5.1, 5.25)):
        add(out, int(when * RATE), chirp(3000 + 500 * ((k * 5) % 4), 0.07 + 0.02 * (k % 3), rng, 0.05), 0.14, wrap=True)
    return out


def amb_beach():
    sec = 6.0
    surf = loop_noise(sec, 601, 900)
    n = len(surf)
    out = []
    for i, v in enumerate(surf):
        p = (i / n * 2.0) % 1.0  # two waves a loop
        e = math.sin(math.pi * p) ** 3
        out.append(v * (0.15 + 0.85 * e))
    return out


def amb_forest():
    sec = 6.0
    leaves = loop_noise(sec, 701, 1200, hp=400)
    n = len(leaves)
    mod = slow(n, 3, 0.5)
    out = [v * (0.15 + 0.35 * m) for v, m in zip(leaves, mod)]
    # Crickets: a pulsing high tone.
    for i in range(n):
        t = i / RATE
        gate = 1.0 if (t * 24.0) % 1.0 < 0.5 and (t * 0.5) % 1.0 < 0.7 else 0.0
        out[i] += 0.02 * gate * sine(4200.0 * t)
    add(out, int(2.5 * RATE), tone(390, 0.3, sine, release=0.15, sweep=-0.3), 0.06, wrap=True)
    add(out, int(2.9 * RATE), tone(330, 0.4, sine, release=0.2, sweep=-0.2), 0.06, wrap=True)
    return out


# Music ----------------------------------------------------------------------------------------

def render_song(bpm, bars, events):
    """events: (beat, beats, midi note, instrument, gain); notes ringing past the end wrap round."""
    beat = 60.0 / bpm
    n = int(round(bars * 4 * beat * RATE))
    out = [0.0] * n
    rng = qvgen.Lcg(bpm * 7 + bars)
    for start, length, note, inst, gain in events:
        s = int(round(start * beat * RATE))
        seconds = length * beat
        if inst == "bass":
            samples = tone(midi(note), seconds, lambda p: 0.7 * sine(p) + 0.3 * tri(p), attack=0.005,
                           release=0.05, decay_rate=2.0)
        elif inst == "keys":
            samples = tone(midi(note), seconds, lambda p: 0.6 * sine(p) + 0.25 * sine(2 * p) + 0.15 * sine(3 * p),
                           attack=0.01, release=0.1, decay_rate=1.5)
        elif inst == "lead":
            samples = tone(midi(note), seconds, lambda p: 0.5 * tri(p) + 0.5 * square(p, 0.3) * 0.4,
                           attack=0.02, release=0.08, vibrato=0.006)
        elif inst == "hat":
            m = int(0.05 * RATE)
            samples = highpass([v * math.exp(-i / 180.0) for i, v in enumerate(noise(m, rng))], 5000)
        elif inst == "kick":
            samples = tone(110, 0.18, sine, attack=0.001, release=0.05, sweep=-3.5, decay_rate=12)
        else:
            raise ValueError(inst)
        add(out, s, samples, gain, wrap=True)
    return normalise(out, 0.85)


def swing(beat_in_bar):
    """Eighth notes with a swing: the off-beat comes late."""
    whole, frac = divmod(beat_in_bar, 1.0)
    return whole + (0.66 if frac >= 0.5 else 0.0)


def song_jazzollie():
    # A lazy swing in F: ii-V-I-VI, twice, with a walking bass.
    chords = [(55, [60, 65, 67, 70]), (60, [58, 64, 67, 69]), (53, [57, 60, 64, 67]), (50, [57, 60, 62, 66])]
    walks = [[55, 57, 58, 59], [60, 58, 57, 55], [53, 55, 57, 50], [50, 52, 54, 55]]
    melody = [(0.0, 1.5, 72), (1.5, 0.5, 74), (2.0, 1.0, 77), (3.0, 1.0, 76),
              (4.5, 0.5, 74), (5.0, 1.0, 72), (6.0, 2.0, 70),
              (8.0, 1.0, 69), (9.0, 0.5, 72), (9.5, 1.5, 76), (11.0, 1.0, 74),
              (12.0, 1.5, 74), (13.5, 0.5, 72), (14.0, 2.0, 69)]
    events = []
    for rep in range(2):
        for bar, ((root, chord), walk) in enumerate(zip(chords, walks)):
            b0 = (rep * 4 + bar) * 4
            for k, note in enumerate(walk):
                events.append((b0 + k, 0.95, note - 12, "bass", 0.7))
            for hit in (0.0, 2.66):
                for note in chord:
                    events.append((b0 + hit, 1.2, note, "keys", 0.18))
            for k in range(4):
                events.append((b0 + k, 0.1, 0, "hat", 0.12 if k % 2 else 0.06))
                events.append((b0 + k + 0.66, 0.1, 0, "hat", 0.05))
        for start, length, note in melody:
            if rep == 1:
                note += 0 if start < 8 else 2
            events.append((rep * 16 + swing(start), length, note, "lead", 0.32))
    return render_song(112, 8, events)


def song_ollietibby():
    # A bouncy walk in C for the town, four bars looped twice with a changed answer.
    chords = [(48, [60, 64, 67]), (53, [60, 65, 69]), (55, [59, 62, 67]), (48, [60, 64, 67])]
    melody_a = [(0, 0.5, 72), (0.5, 0.5, 74), (1, 1, 76), (2, 0.5, 79), (2.5, 0.5, 76), (3, 1, 74),
                (4, 1, 77), (5, 0.5, 76), (5.5, 0.5, 74), (6, 2, 72),
                (8, 0.5, 74), (8.5, 0.5, 76), (9, 1, 77), (10, 1, 79), (11, 1, 74),
                (12, 1.5, 76), (13.5, 0.5, 74), (14, 2, 72)]
    events = []
    for rep in range(2):
        for bar, (root, chord) in enumerate(chords):
            b0 = (rep * 4 + bar) * 4
            for k in range(4):
                events.append((b0 + k, 0.5, root - 12 + (7 if k % 2 else 0), "bass", 0.6))
                events.append((b0 + k + 0.5, 0.1, 0, "hat", 0.07))
                if k % 2 == 0:
                    events.append((b0 + k, 0.2, 0, "kick", 0.5))
            for k in (1, 3):
                for note in chord:
                    events.append((b0 + k, 0.45, note, "keys", 0.15))
        for start, length, note in melody_a:
            events.append((rep * 16 + start, length * 0.9, note + (0 if rep == 0 or start < 12 else -5),
                           "lead", 0.3))
    return render_song(128, 8, events)


# Engine sounds --------------------------------------------------------------------------------

def beep():
    return normalise(tone(880, 0.08, lambda p: square(p, 0.5), release=0.02), 0.5)


def jingle():
    out = silence(1.6)
    for k, note in enumerate((60, 64, 67, 72)):
        add(out, int(k * 0.12 * RATE), tone(midi(note), 0.6, lambda p: 0.7 * sine(p) + 0.3 * tri(p),
                                            release=0.3, decay_rate=2.0), 0.5)
    add(out, int(0.48 * RATE), tone(midi(76), 1.0, sine, release=0.6, decay_rate=1.5, vibrato=0.004), 0.5)
    return normalise(out, 0.8)


SPEECH_ORDER = "erqlkwgvabidtnoyzjsmhufpxc"

# path, maker, encoder quality (-1 is the smallest the encoder makes)
SOUNDS = [
    ("assets/sounds/sfx/camera_shutter.ogg", sfx_camera_shutter, 2),
    ("assets/sounds/sfx/ghost.ogg", sfx_ghost, 2),
    ("assets/sounds/sfx/power_up_1.ogg", lambda: sfx_arpeggio([72, 76, 79, 84, 88], 0.06, 0.18, lambda p: square(p, 0.5)), 2),
    ("assets/sounds/sfx/power_up_11.ogg", sfx_timer_warning, 2),
    ("assets/sounds/sfx/space_trash_2.ogg", sfx_space_trash, 2),
    ("assets/sounds/sfx/three_tone_2.ogg", lambda: sfx_arpeggio([67, 72, 76], 0.08, 0.14, tri), 2),
    ("assets/sounds/ambience/suburbs.ogg", lambda: normalise(amb_suburbs(), 0.7), 0),
    ("assets/sounds/ambience/warf.ogg", lambda: normalise(amb_warf(), 0.7), 0),
    ("assets/sounds/ambience/pool.ogg", lambda: normalise(amb_pool(), 0.7), 0),
    ("assets/sounds/ambience/city.ogg", lambda: normalise(amb_city(), 0.7), 0),
    ("assets/sounds/ambience/park.ogg", lambda: normalise(amb_park(), 0.7), 0),
    ("assets/sounds/ambience/beach.ogg", lambda: normalise(amb_beach(), 0.7), 0),
    ("assets/sounds/ambience/forest.ogg", lambda: normalise(amb_forest(), 0.7), 0),
] + [("assets/sounds/speech/%s.ogg" % c, (lambda c=c: blip(c)), 2) for c in SPEECH_ORDER] + [
    ("assets/sounds/music/jazzollie.ogg", song_jazzollie, 1),
    ("assets/sounds/music/ollietibby.ogg", song_ollietibby, 1),
    ("resources/quorvane/sounds/beep.ogg", beep, 2),
    ("resources/quorvane/sounds/quorvane.ogg", jingle, 2),
]


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
        w.writeframes(frames)


def encode(root, rel, samples, quality, serial, tmp):
    wav = os.path.join(tmp, "%d.wav" % serial)
    write_wav(wav, samples)
    out = os.path.join(root, rel)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", str(serial), "-o", out, wav], check=True)


def generate(root):
    tmp = tempfile.mkdtemp(prefix="qvsnd")
    try:
        for serial, (rel, make, quality) in enumerate(SOUNDS, start=1000):
            encode(root, rel, make(), quality, serial, tmp)
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    import sys
    generate(sys.argv[1] if len(sys.argv) > 1 else ".")
