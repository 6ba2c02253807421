#!/usr/bin/env python3
"""Writes the sample sounds and music of both games under assets/Audio/ and their list,
assets/Audio/manifest.json.

Every clip the game looks up by name gets a synthesised stand-in: the menu sounds and battle hits
named after the audio manager's sound list, one skill sound per sound name of the effect table
(tools/gen_sample_db.py, the fallback "SFXS999" included), the music of the main game named after
its music list, and every clip of the arena's clip list (assets/Rondix/Audio/clips.json, which the
arena loads and tools/templates/gen_rondix_templates.py writes). Sounds are short mono 16-bit WAV files;
music is a seamless loop at a lower rate, to keep the repository small. A sound designer's files
replace these by keeping the names (WAV or Ogg Vorbis) and the manifest entries.

Standard library only; the output is the same on every run. Run from the repository root:
tools/gen_audio.py (it rewrites the files it lists and nothing else), after the arena's template
generator when that changed the clip list.
"""
import json
import math
import os
import random
import struct
import sys
import wave
import zlib

sys.dont_write_bytecode = True   # the helper modules it imports leave no caches in the tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_sample_db  # noqa: E402  (the table generator names the sounds of the tables)

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
MANIFEST = "Audio/manifest.json"
SFX_RATE = 16000
MUSIC_RATE = 11025
PEAK = 0.8

ARENA_CLIPS = "Rondix/Audio/clips.json"


def note(name):
    """Frequency of a note such as "A4" or "C#5" (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest[0] in "#b":
        semitone += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2.0 ** ((semitone + 12 * (int(rest) - 4)) / 12.0)


class Track:
    """A buffer of float samples; with `loop`, sounds past the end wrap to the start."""

    def __init__(self, seconds, rate, loop=False):
        self.rate = rate
        self.loop = loop
        self.samples = [0.0] * max(1, int(round(seconds * rate)))

    def add(self, start, values):
        n = len(self.samples)
        first = int(round(start * self.rate))
        for i, v in enumerate(values):
            j = first + i
            if self.loop:
                self.samples[j % n] += v
            elif 0 <= j < n:
                self.samples[j] += v

    def normalised(self):
        peak = max(abs(v) for v in self.samples) or 1.0
        scale = PEAK / peak
        out = [v * scale for v in self.samples]
        if not self.loop:
            # A few milliseconds of fade at both ends, so no clip starts or stops with a click.
            fade = min(len(out) // 4, int(0.004 * self.rate))
            for i in range(fade):
                k = i / fade
                out[i] *= k
                out[-1 - i] *= k
        return out


def envelope(i, n, rate, attack, release):
    t = i / rate
    left = (n - i) / rate
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, left / release) if release > 0 else 1.0
    return a * r


def wave_value(shape, phase):
    p = phase % 1.0
    if shape == "sine":
        return math.sin(2 * math.pi * p)
    if shape == "triangle":
        return 4 * abs(p - 0.5) - 1
    if shape == "square":
        # A few odd harmonics: square-like, without the harshness of a hard edge.
        return sum(math.sin(2 * math.pi * k * p) / k for k in (1, 3, 5, 7)) * 0.9
    if shape == "saw":
        return sum(math.sin(2 * math.pi * k * p) / k for k in range(1, 7)) * 0.6
    raise ValueError(shape)


def tone(freq, seconds, rate, shape="sine", attack=0.005, release=0.05, decay=0.0, to_freq=None, vibrato=0.0,
         gain=1.0):
    """A note: `decay` is an exponential fall per second, `to_freq` a glide over the note."""
    n = int(seconds * rate)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq if to_freq is None else freq * (to_freq / freq) ** (i / max(1, n - 1))
        if vibrato:
            f *= 1.0 + 0.01 * math.sin(2 * math.pi * vibrato * i / rate)
        phase += f / rate
        level = envelope(i, n, rate, attack, release) * math.exp(-decay * i / rate)
        out.append(wave_value(shape, phase) * level * gain)
    return out


def noise(seconds, rate, rng, smooth=0.0, attack=0.002, release=0.05, decay=0.0, gain=1.0, bright=False):
    """White noise through a one-pole low-pass (`smooth` 0..1); `bright` keeps only the highs."""
    n = int(seconds * rate)
    out = []
    low = 0.0
    for i in range(n):
        x = rng.uniform(-1.0, 1.0)
        low = low * smooth + x * (1.0 - smooth)
        v = x - low if bright else low
        level = envelope(i, n, rate, attack, release) * math.exp(-decay * i / rate)
        out.append(v * level * gain)
    return out


def chord(freqs, seconds, rate, **kw):
    parts = [tone(f, seconds, rate, **kw) for f in freqs]
    return [sum(p[i] for p in parts) / len(parts) for i in range(len(parts[0]))]


def bell(freq, seconds, rate, gain=1.0):
    """Inharmonic partials that die away: chimes and metal."""
    partials = [(1.0, 1.0, 4.0), (2.76, 0.5, 6.0), (5.4, 0.25, 9.0), (8.93, 0.12, 12.0)]
    n = int(seconds * rate)
    out = [0.0] * n
    for ratio, amp, decay in partials:
        for i, v in enumerate(tone(freq * ratio, seconds, rate, attack=0.001, release=0.02, decay=decay)):
            out[i] += v * amp * gain
    return out


def rng_for(name):
    return random.Random(zlib.crc32(name.encode("utf-8")))


# --- sound effects ------------------------------------------------------------------------------


def blip(freqs, step, rate, shape="sine", length=None, gain=1.0):
    t = Track(length or step * len(freqs) + 0.08, rate)
    for k, f in enumerate(freqs):
        t.add(k * step, tone(f, step + 0.06, rate, shape=shape, release=0.05, decay=8.0, gain=gain))
    return t


def impact(name, rate, pitch, seconds=0.25, metal=True):
    rng = rng_for(name)
    t = Track(seconds, rate)
    t.add(0.0, noise(seconds, rate, rng, smooth=0.3, decay=18.0, gain=0.8))
    t.add(0.0, tone(pitch, seconds, rate, to_freq=pitch * 0.5, decay=14.0, gain=0.9))
    if metal:
        t.add(0.0, bell(pitch * 3.1, seconds, rate, gain=0.35))
    return t


def menu_sound(name, rate):
    recipes = {
        "button": lambda: blip([note("A5"), note("E6")], 0.04, rate),
        "menu_button": lambda: blip([note("F#5")], 0.07, rate),
        "back_button": lambda: blip([note("E5"), note("A4")], 0.06, rate),
        "negative_button": lambda: blip([note("D3"), note("C#3")], 0.09, rate, shape="square", gain=0.7),
        "play_button": lambda: blip([note(n) for n in ("C5", "E5", "G5", "C6")], 0.07, rate, shape="triangle"),
        "buy_coin": lambda: blip([note("B5"), note("E6")], 0.07, rate, length=0.4),
        "upgrade": lambda: upgrade(name, rate, 0.45, [note("C5"), note("E5"), note("G5")]),
        "upgrade_torqa": lambda: upgrade(name, rate, 0.6, [note("D5"), note("F#5"), note("A5"), note("D6")]),
        "evolve_torqa": lambda: shimmer(name, rate, 1.3, [note("C4"), note("G4"), note("C5"), note("E5")], rising=True),
        "convert_torqa": lambda: shimmer(name, rate, 1.0, [note("A3"), note("E4"), note("A4"), note("C5")], rising=False),
        "win_torqa": lambda: fanfare(rate, ["C5", "E5", "G5", "C6"], 1.1),
        "lose_torqa": lambda: fanfare(rate, ["A4", "F4", "D4", "A3"], 1.0, shape="triangle"),
        "menu": lambda: whoosh(name, rate, 0.28),
        "gameplay": lambda: gong(rate, note("D3"), 0.7),
        "enemy_strike": lambda: impact(name, rate, 140.0, metal=False),
        "hero_strike": lambda: impact(name, rate, 210.0, metal=False),
        "hit_1": lambda: impact(name, rate, 320.0),
        "hit_2": lambda: impact(name, rate, 260.0),
        "hit_3": lambda: impact(name, rate, 390.0),
    }
    return recipes[name]()


def upgrade(name, rate, seconds, freqs):
    t = Track(seconds, rate)
    t.add(0.0, tone(300.0, seconds, rate, to_freq=1200.0, release=0.2, decay=2.0, gain=0.35))
    step = (seconds - 0.15) / len(freqs)
    for k, f in enumerate(freqs):
        t.add(k * step, tone(f, 0.2, rate, shape="triangle", decay=6.0, gain=0.8))
    t.add(seconds - 0.2, noise(0.2, rate, rng_for(name), bright=True, smooth=0.8, decay=10.0, gain=0.15))
    return t


def shimmer(name, rate, seconds, freqs, rising):
    t = Track(seconds, rate)
    rng = rng_for(name)
    for k, f in enumerate(freqs):
        glide = f * (1.5 if rising else 0.75)
        t.add(k * 0.08, tone(f, seconds - k * 0.08, rate, attack=0.15, release=0.4, to_freq=glide, vibrato=6.0,
                            gain=0.5))
    for k in range(10):
        start = rng.uniform(0.0, seconds - 0.25)
        t.add(start, bell(rng.uniform(1200.0, 2600.0), 0.25, rate, gain=0.15))
    return t


def fanfare(rate, names, seconds, shape="square"):
    t = Track(seconds, rate)
    step = 0.12
    for k, n in enumerate(names[:-1]):
        t.add(k * step, tone(note(n), step + 0.05, rate, shape=shape, decay=3.0, gain=0.6))
    last = (len(names) - 1) * step
    t.add(last, chord([note(names[-1]), note(names[-1]) * 1.5], seconds - last, rate, shape=shape, attack=0.01,
                      release=0.35, decay=1.5, gain=0.8))
    return t


def whoosh(name, rate, seconds):
    t = Track(seconds, rate)
    t.add(0.0, noise(seconds, rate, rng_for(name), smooth=0.85, attack=seconds * 0.4, release=seconds * 0.5))
    return t


def gong(rate, freq, seconds):
    t = Track(seconds, rate)
    t.add(0.0, bell(freq, seconds, rate))
    t.add(0.0, tone(freq, seconds, rate, decay=3.0, gain=0.6))
    return t


def skill_sound(name, index, rate):
    """One of five kinds of skill effect, pitched by the sound's place in the table."""
    rng = rng_for(name)
    kind = index % 5
    base = 180.0 * 2.0 ** ((index * 5 % 12) / 12.0)
    if kind == 0:      # a gust: noise that swells and sweeps
        t = Track(0.45, rate)
        t.add(0.0, noise(0.45, rate, rng, smooth=0.9, attack=0.12, release=0.25))
        t.add(0.0, tone(base * 2, 0.45, rate, to_freq=base * 3, attack=0.1, release=0.3, gain=0.2))
    elif kind == 1:    # a zap: a falling buzz
        t = Track(0.35, rate)
        t.add(0.0, tone(base * 6, 0.35, rate, shape="saw", to_freq=base, decay=5.0, gain=0.8))
    elif kind == 2:    # a boom: a dropping thump with rubble
        t = Track(0.5, rate)
        t.add(0.0, tone(base * 0.6, 0.5, rate, to_freq=40.0, decay=6.0))
        t.add(0.0, noise(0.5, rate, rng, smooth=0.6, decay=9.0, gain=0.6))
    elif kind == 3:    # a chime: bright partials
        t = Track(0.5, rate)
        t.add(0.0, bell(base * 4, 0.5, rate))
        t.add(0.06, bell(base * 6, 0.44, rate, gain=0.5))
    else:              # a pulse: a wobbling square
        t = Track(0.4, rate)
        t.add(0.0, tone(base * 2, 0.4, rate, shape="square", vibrato=18.0, release=0.15, decay=3.0, gain=0.6))
        t.add(0.0, noise(0.4, rate, rng, bright=True, smooth=0.5, decay=12.0, gain=0.1))
    return t


def fallback_skill_sound(rate):
    t = Track(0.3, rate)
    t.add(0.0, noise(0.3, rate, rng_for("SFXS999"), smooth=0.8, attack=0.05, release=0.2))
    t.add(0.0, tone(500.0, 0.3, rate, to_freq=900.0, attack=0.03, release=0.2, gain=0.3))
    return t


def wall_hit(rate):
    t = impact("hit_wall", rate, 110.0, seconds=0.3, metal=False)
    t.add(0.05, noise(0.2, rate, rng_for("hit_wall rattle"), bright=True, smooth=0.7, decay=15.0, gain=0.3))
    return t


# The arena's sound effects by the name of their clip (the last part of its path in the clip
# list): builder and whether the clip loops.
ARENA_SOUNDS = {
    "rondix_button_yes": (lambda name, rate: blip([note("E5"), note("B5")], 0.05, rate), False),
    "rondix_button_no": (lambda name, rate: blip([note("B4"), note("E4")], 0.06, rate, shape="triangle"), False),
    "rondix_clash": (lambda name, rate: impact(name, rate, 300.0), False),
    "rondix_win": (lambda name, rate: fanfare(rate, ["G4", "C5", "E5", "G5"], 1.2), False),
    "rondix_lose": (lambda name, rate: fanfare(rate, ["E4", "C4", "A3", "E3"], 1.0, shape="triangle"), False),
    "rondix_spawn": (lambda name, rate: spawn(name, rate), False),
    "rondix_spinning": (lambda name, rate: spinning(rate), True),
    "rondix_explode": (lambda name, rate: explode(name, rate), False),
    "rondix_coin": (lambda name, rate: blip([note("B5"), note("E6")], 0.06, rate, length=0.35), False),
    "rondix_countdown": (lambda name, rate: countdown(rate), False),
}

# The arena's music, by its place in the clip list's music (a longer list takes these in turn).
ARENA_MUSIC = [
    (128, "G2", [("I", 0), ("IV", 5), ("vi", 9), ("V", 7)], "light"),
    (138, "B2", [("i", 0), ("VI", 8), ("VII", 10), ("i", 0)], "drive"),
]


def spawn(name, rate):
    # A whoosh that rises into a pop.
    t = Track(0.4, rate)
    t.add(0.0, noise(0.3, rate, rng_for(name), smooth=0.85, attack=0.12, release=0.12, gain=0.6))
    t.add(0.0, tone(200.0, 0.3, rate, to_freq=800.0, release=0.1, gain=0.5))
    t.add(0.27, bell(1500.0, 0.13, rate, gain=0.5))
    return t


def countdown(rate):
    # Three beeps, one a second, and a higher one.
    t = Track(3.3, rate)
    for k in range(3):
        t.add(k * 1.0, tone(note("A5"), 0.14, rate, shape="triangle", release=0.05, decay=8.0))
    t.add(3.0, tone(note("A6"), 0.3, rate, shape="triangle", release=0.1, decay=4.0))
    return t


def spinning(rate):
    # A whirr that loops: whole cycles of its tones over the clip.
    t = Track(1.0, rate, loop=True)
    for f, g in ((90.0, 1.0), (180.0, 0.4), (270.0, 0.2)):
        t.add(0.0, tone(f, 1.0, rate, attack=0.0, release=0.0, vibrato=4.0, gain=g))
    return t


def explode(name, rate):
    t = Track(0.8, rate)
    t.add(0.0, noise(0.8, rate, rng_for(name), smooth=0.7, decay=5.0))
    t.add(0.0, tone(90.0, 0.8, rate, to_freq=30.0, decay=4.0, gain=0.8))
    return t


# --- music --------------------------------------------------------------------------------------

# name: (tempo, key root, chord progression as scale degrees with quality, style)
MUSIC = {
    "startscreen": (100, "D3", [("I", 0), ("vi", 9), ("IV", 5), ("V", 7)], "calm"),
    "menu": (120, "C3", [("I", 0), ("V", 7), ("vi", 9), ("IV", 5)], "light"),
    "gameplay": (140, "E3", [("i", 0), ("VI", 8), ("III", 3), ("VII", 10)], "drive"),
    "BGMKilo": (132, "A2", [("i", 0), ("VII", 10), ("VI", 8), ("VII", 10)], "drive"),
    "BGMMega": (146, "F#2", [("i", 0), ("iv", 5), ("VI", 8), ("V", 7)], "drive"),
    "BGMGigaLoop": (160, "G2", [("i", 0), ("i", 0), ("VI", 8), ("VII", 10)], "intense"),
    "BGMGigaStart": (160, "G2", [("i", 0), ("VII", 10)], "rise"),
}


def chord_freqs(root, degree, quality):
    minor = quality[0].islower()
    third = 3 if minor else 4
    base = root * 2.0 ** (degree / 12.0)
    return [base, base * 2.0 ** (third / 12.0), base * 2.0 ** (7 / 12.0)]


def kick(rate):
    return tone(110.0, 0.18, rate, to_freq=45.0, attack=0.001, release=0.05, decay=12.0)


def snare(rate, rng):
    out = noise(0.14, rate, rng, smooth=0.2, decay=22.0, gain=0.7)
    body = tone(190.0, 0.14, rate, decay=25.0, gain=0.4)
    return [a + b for a, b in zip(out, body)]


def hat(rate, rng):
    return noise(0.04, rate, rng, bright=True, smooth=0.6, decay=60.0, gain=0.35)


def music(name, rate, piece=None):
    """A loop (or, for "rise", a lead-in) of `piece` (tempo, key, progression, style); by default
    the main game's piece of that name."""
    tempo, key, progression, style = piece or MUSIC[name]
    beat = 60.0 / tempo
    bars = len(progression)
    t = Track(bars * 4 * beat, rate, loop=style != "rise")
    rng = rng_for(name)
    root = note(key)
    for bar, (quality, degree) in enumerate(progression):
        start = bar * 4 * beat
        freqs = chord_freqs(root, degree, quality)
        # Pad: the chord an octave up, held through the bar.
        t.add(start, chord([f * 2 for f in freqs], 4 * beat, rate, attack=0.25, release=0.4, vibrato=5.0,
                           gain=0.35 if style != "calm" else 0.5))
        # Bass: the root on every beat (eighths when driving).
        step = beat / 2 if style in ("drive", "intense") else beat
        for k in range(int(round(4 * beat / step))):
            f = freqs[0] * (2.0 if style == "intense" and k % 4 == 3 else 1.0)
            t.add(start + k * step, tone(f, step * 0.9, rate, shape="triangle", release=0.03, decay=2.0, gain=0.55))
        # Arpeggio: chord tones two octaves up in sixteenths or eighths.
        arp = beat / 4 if style in ("intense", "rise") else beat / 2
        pattern = [0, 1, 2, 1] if style != "calm" else [0, 2, 1, 2]
        for k in range(int(round(4 * beat / arp))):
            f = freqs[pattern[k % len(pattern)]] * 4
            t.add(start + k * arp, tone(f, arp * 0.8, rate, shape="square" if style != "calm" else "sine",
                                        release=0.02, decay=6.0, gain=0.18))
        # Drums.
        if style == "calm":
            continue
        for k in range(4):
            at = start + k * beat
            if style != "light" or k % 2 == 0:
                t.add(at, kick(rate))
            if k % 2 == 1:
                t.add(at, snare(rate, rng))
            t.add(at + beat / 2, hat(rate, rng))
            if style in ("drive", "intense"):
                t.add(at, hat(rate, rng))
    if style == "rise":
        t.add(0.0, noise(bars * 4 * beat, rate, rng, smooth=0.95, attack=bars * 4 * beat, release=0.01, gain=0.5))
    return t


# --- output -------------------------------------------------------------------------------------


def write_wav(path, samples, rate):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    with wave.open(full, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(frames)


def clips():
    """(resource name, kind, builder, loops) of every clip, in manifest order."""
    out = []
    for name in gen_sample_db.AUDIO_MENU:
        out.append(("Audio/SFXMenu/" + name, "menu", lambda n=name: menu_sound(n, SFX_RATE), False))
    for name in gen_sample_db.AUDIO_HITS:
        out.append(("Audio/Hit/" + name, "hit", lambda n=name: menu_sound(n, SFX_RATE), False))
    for index, name in enumerate(gen_sample_db.skill_sounds()):
        if name == gen_sample_db.FALLBACK_SKILL_SFX:
            builder = lambda: fallback_skill_sound(SFX_RATE)  # noqa: E731
        elif name == "hit_wall":
            builder = lambda: wall_hit(SFX_RATE)  # noqa: E731
        else:
            builder = lambda n=name, i=index: skill_sound(n, i, SFX_RATE)
        out.append(("Audio/SFXSkill/" + name, "skill", builder, False))
    for name in gen_sample_db.AUDIO_MUSIC:
        out.append(("Audio/BGM/" + name, "music", lambda n=name: music(n, MUSIC_RATE), MUSIC[name][3] != "rise"))
    arena_music, arena_effects = arena_clips()
    for index, path in enumerate(arena_music):
        piece = ARENA_MUSIC[index % len(ARENA_MUSIC)]
        out.append((path, "arena music", lambda p=path, m=piece: music(p, MUSIC_RATE, m), True))
    for path in arena_effects:
        name = path.rsplit("/", 1)[-1]
        if name not in ARENA_SOUNDS:
            raise SystemExit("gen_audio: the arena's clip list names %s, which has no sound here; add it to "
                             "ARENA_SOUNDS" % path)
        build, loops = ARENA_SOUNDS[name]
        out.append((path, "arena sound", lambda n=name, b=build: b(n, SFX_RATE), loops))
    return out


def arena_clips():
    """The resource names of the arena's music and sound effects, as its clip list gives them."""
    with open(os.path.join(ASSETS, ARENA_CLIPS), encoding="utf-8") as f:
        listed = json.load(f)
    return [[entry["path"] for entry in listed[kind]] for kind in ("music", "effects")]


def main():
    entries = []
    for name, kind, build, loops in clips():
        track = build()
        samples = track.normalised()
        write_wav(name + ".wav", samples, track.rate)
        entries.append({"name": name, "file": name + ".wav", "kind": kind, "loop": loops,
                        "seconds": round(len(samples) / track.rate, 3)})
    names = [e["name"] for e in entries]
    assert len(names) == len(set(names)), "every clip once"
    with open(os.path.join(ASSETS, MANIFEST), "w", encoding="utf-8", newline="\n") as out:
        out.write('{"generator": "tools/gen_audio.py", "clips": [\n')
        out.write(",\n".join(json.dumps(e) for e in entries))
        out.write("\n]}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
