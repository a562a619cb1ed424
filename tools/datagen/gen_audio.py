#!/usr/bin/python3
"""Synthesises the game's sound effects and music; every run writes the same bytes.

Usage: /usr/bin/python3 tools/datagen/gen_audio.py OUTPUT_ROOT

Writes OUTPUT_ROOT/dat/sfx/*.wav (22050 Hz, signed 16-bit, mono), OUTPUT_ROOT/dat/music/track_0.ogg
and track_1.ogg (Ogg Vorbis, stereo) and OUTPUT_ROOT/tools/datagen/music.sha256, the digests of the tracks'
samples before encoding: another encoder release writes other bytes for the same samples, so the check
compares these. Needs numpy and oggenc (Debian: python3-numpy, vorbis-tools).
"""

import hashlib
import os
import subprocess
import sys
import wave

import numpy as np

RATE = 22050  # the mixer's own rate, so nothing is resampled at run time
MUSIC_RMS = 10 ** (-21 / 20)  # below the effects, which must be heard over it


# ---------------------------------------------------------------- signals


def noise(n, seed):
    """White noise in [-1, 1) from an integer hash: unlike numpy's generators, its stream never changes."""
    x = np.arange(n, dtype=np.uint32) ^ np.uint32(seed * 0x9E3779B9 % 2**32)  # seeds far apart
    x *= np.uint32(0x9E3779B1)
    x ^= x >> np.uint32(16)
    x *= np.uint32(0x85EBCA6B)
    x ^= x >> np.uint32(13)
    x *= np.uint32(0xC2B2AE35)
    x ^= x >> np.uint32(16)
    return x / 2.0**31 - 1.0


def band(x, low=None, high=None):
    """Zero-phase filter with second-order Butterworth slopes: keeps what lies above low and below high."""
    size = 1 << (len(x) + RATE // 10).bit_length()  # padding keeps the ringing from wrapping round
    f = np.fft.rfftfreq(size, 1.0 / RATE)
    gain = np.ones_like(f)
    if high:
        gain /= np.sqrt(1 + (f / high) ** 4)
    if low:
        gain /= np.sqrt(1 + (low / np.maximum(f, 1e-3)) ** 4)
    return np.fft.irfft(np.fft.rfft(x, size) * gain, size)[: len(x)]


def unit(x):
    return x / np.max(np.abs(x))


def delayed(x, seconds):
    return np.concatenate([np.zeros(int(seconds * RATE)), x])


def layer(*sounds):
    """Sum of sounds that all start at once and may differ in length."""
    out = np.zeros(max(len(s) for s in sounds))
    for s in sounds:
        out[: len(s)] += s
    return out


def decay(n, seconds):
    """Exponential fall that also lands on silence at its last sample, so a cut tail never clicks."""
    t = np.arange(n)
    return np.exp(-t / (seconds * RATE)) * (1 - t / n)


def adsr(gate, attack, fall, sustain, release):
    """Envelope of a note held for gate samples, then released; gate + release samples long."""
    a, d, r = (max(1, int(s * RATE)) for s in (attack, fall, release))
    t = np.arange(gate + r)
    held = np.interp(np.minimum(t, gate), [0, a, a + d], [0.0, 1.0, sustain])
    return held * np.clip(1 - (t - gate) / r, 0, 1)


def phase(freq, n):
    """Phase in cycles [0, 1) and step per sample of a tone whose frequency may change per sample."""
    step = np.broadcast_to(np.asarray(freq, dtype=float) / RATE, (n,))
    return (np.cumsum(step) - step) % 1.0, step


def sine(freq, n):
    return np.sin(2 * np.pi * phase(freq, n)[0])


def triangle(freq, n):
    return 1 - 4 * np.abs(phase(freq, n)[0] - 0.5)


def _blep(t, dt):
    r = np.zeros_like(t)
    m = t < dt
    x = t[m] / dt[m]
    r[m] = 2 * x - x * x - 1
    m = t > 1 - dt
    x = (t[m] - 1) / dt[m]
    r[m] = x * x + 2 * x + 1
    return r


def pulse(freq, n, duty):
    """Band-limited pulse (polyBLEP): a naive square aliases badly at this low rate."""
    t, dt = phase(freq, n)
    y = np.where(t < duty, 1.0, -1.0) + _blep(t, dt) - _blep((t - duty) % 1.0, dt)
    return y - (2 * duty - 1)


def glide(start_hz, end_hz, n, seconds):
    """Frequency that falls (or rises) exponentially from start to end with the given time constant."""
    return end_hz + (start_hz - end_hz) * np.exp(-np.arange(n) / (seconds * RATE))


def fade_edges(x, fade_in, fade_out):
    """Raised-cosine fades at both ends: a sound must start and stop at silence, or it clicks."""
    x = x.copy()
    rise = np.sin(np.linspace(0, np.pi / 2, int(fade_in * RATE))) ** 2
    fall = np.cos(np.linspace(0, np.pi / 2, int(fade_out * RATE))) ** 2
    per_frame = (-1,) + (1,) * (x.ndim - 1)
    x[: len(rise)] *= rise.reshape(per_frame)
    x[len(x) - len(fall) :] *= fall.reshape(per_frame)
    return x


def at_peak(x, peak):
    return x * (peak / np.max(np.abs(x)))


def to_pcm(x):
    if np.max(np.abs(x)) >= 1:
        raise ValueError("signal would clip")
    return np.round(x * 32767).astype("<i2").tobytes()


# ---------------------------------------------------------------- pitches

NOTES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'A4' is 69, 'G#5' is 80."""
    return 12 * (int(name[-1]) + 1) + NOTES[name[0]] + name.count("#")


def hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


# ---------------------------------------------------------------- sound effects


def explosion(seconds, boom_hz, cutoff, seed):
    """Noise burst that darkens as it fades, over a sine thump that drops to boom_hz."""
    n = int(seconds * RATE)
    hiss = noise(n, seed)
    bright = unit(band(hiss, low=80, high=cutoff)) * decay(n, seconds * 0.08)
    dark = unit(band(hiss, low=40, high=cutoff / 6)) * decay(n, seconds * 0.25)
    thump = sine(glide(boom_hz * 3, boom_hz, n, 0.04), n) * decay(n, seconds * 0.2)
    return np.tanh(2.5 * unit(0.45 * bright + 0.7 * dark + 0.8 * thump))  # saturation gives it weight


def block_explosion(size):
    """Cleared blocks: the bigger the clear, the deeper and longer; a soft chime marks the points."""
    seconds = (0.35, 0.6, 0.95)[size]
    blast = explosion(seconds, (110, 75, 50)[size], (6000, 4500, 3000)[size], seed=1 + size)
    n = len(blast)
    chime_hz = (1318.5, 1046.5, 784.0)[size]
    chime = (sine(chime_hz, n) + 0.4 * sine(chime_hz * 2, n) * decay(n, 0.04)) * decay(n, 0.12)
    return blast + 0.2 * chime


def player_explosion():
    """A heavy blast under a falling buzz: the run is lost."""
    n = int(1.4 * RATE)
    fall = band(pulse(np.geomspace(440, 55, n), n, 0.5), high=1500) * decay(n, 0.5)
    return explosion(1.4, 45, 3500, seed=10) + 0.35 * fall


def item_bomb():
    """The biggest blast of the game, with a second, lower roll right behind it."""
    return layer(explosion(1.6, 40, 3000, seed=11), 0.7 * delayed(explosion(1.3, 30, 1500, seed=12), 0.09))


def shot():
    """A short, soft 'pew': it plays for every block fired."""
    n = int(0.075 * RATE)
    freq = np.geomspace(1600, 500, n)
    return band(0.6 * sine(freq, n) + 0.4 * pulse(freq, n, 0.5), high=3500) * decay(n, 0.025)


def chip_notes(notes, duty, cutoff):
    """Pulse-wave notes, (name, seconds) one after another, with a faint echo."""
    sounds, start = [], 0.0
    for name, seconds in notes:
        gate = int(seconds * RATE)
        tone = pulse(hz(midi(name)), gate + int(0.04 * RATE), duty) * adsr(gate, 0.003, 0.05, 0.6, 0.04)
        sounds.append(delayed(tone, start))
        start += seconds
    dry = band(layer(*sounds), high=cutoff)
    return layer(dry, 0.25 * delayed(dry, 0.09))


def item_rocket():
    """Launch: a whoosh whose noise climbs from low to high, over an engine tone rising with it."""
    n = int(0.8 * RATE)
    rise = np.linspace(0, 1, n)
    hiss = noise(n, 13)
    whoosh = unit(band(hiss, low=200, high=900)) * (1 - rise) + unit(band(hiss, low=1500, high=6000)) * rise
    swell = np.minimum(1, np.arange(n) / (0.12 * RATE)) * decay(n, 0.35)
    engine = band(pulse(np.geomspace(120, 700, n), n, 0.3), high=2500)
    return (0.6 * whoosh + 0.5 * engine) * swell


def item_stop():
    """Time freezes: a glassy ping, then a tone sinking while its tremolo slows down."""
    n = int(0.9 * RATE)
    freq = np.geomspace(1400, 180, n)
    tremolo = 0.6 + 0.4 * np.sin(2 * np.pi * phase(np.geomspace(18, 3, n), n)[0])
    sink = band(0.7 * sine(freq, n) + 0.3 * triangle(freq, n), high=4500) * tremolo * decay(n, 0.4)
    glass = (sine(2637.0, n) + 0.6 * sine(3951.1, n)) * decay(n, 0.15)
    return sink + 0.35 * glass


def sound_effects():
    """Each effect with its peak level: the shot, heard most often, is the softest."""
    sounds = {f"block_explosion_{size}": (block_explosion(size), 0.5) for size in range(3)}
    sounds.update(
        player_explosion=(player_explosion(), 0.45),
        shot=(shot(), 0.18),
        accept=(chip_notes([("E5", 0.07), ("B5", 0.16)], 0.25, 5000), 0.4),
        deny=(chip_notes([("D4", 0.08), ("G#3", 0.17)], 0.5, 2000), 0.4),
        item_rocket=(item_rocket(), 0.45),
        item_stop=(item_stop(), 0.45),
        item_rapidfire=(chip_notes([(name, 0.04) for name in "A4 C#5 E5 A5 C#6".split()] + [("E6", 0.18)],
                                   0.25, 6000), 0.4),
        item_bomb=(item_bomb(), 0.55),
    )
    return {name: at_peak(fade_edges(x, 0.002, 0.01), peak) for name, (x, peak) in sounds.items()}


# ---------------------------------------------------------------- music notation

CHORDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10)}


def melody(text):
    """Notes of a tune written bar by bar, 'A4:2 C5 r:2 | ...': a pitch (r for a rest) and its length in
    eighths (1 when left out); '|' ends a bar of eight eighths. Gives (position, eighths, midi) per note."""
    notes, pos = [], 0.0
    for number, bar in enumerate(text.split("|"), 1):
        start = pos
        for token in bar.split():
            name, _, length = token.partition(":")
            length = float(length or 1)
            if name != "r":
                notes.append((pos, length, midi(name)))
            pos += length
        if pos - start != 8:
            raise ValueError(f"bar {number} lasts {pos - start} eighths: {bar.strip()}")
    return notes


def chord(name, lowest):
    """Notes of a chord named like 'Am' or 'Fmaj7', its root the first at or above the lowest note."""
    root = lowest + (NOTES[name[0]] - lowest) % 12
    return [root + step for step in CHORDS[name[1:]]]


def voice(wave, attack, fall, sustain, release, vibrato=0.0):
    """A note maker: wave(freq, n) under an ADSR; long notes get a vibrato of that many semitones."""

    def note(pitch, gate):
        n = gate + int(release * RATE)
        t = np.arange(n) / RATE
        wobble = vibrato / 12 * np.sin(2 * np.pi * 5.5 * t) * np.clip((t - 0.15) / 0.2, 0, 1)
        return wave(hz(pitch) * 2**wobble, n) * adsr(gate, attack, fall, sustain, release)

    return note


def kick(punch_hz, seconds, click):
    n = int(seconds * RATE)
    body = sine(glide(punch_hz, 45, n, 0.03), n) * decay(n, seconds * 0.4)
    return body + click * unit(band(noise(n, 21), low=1000, high=5000)) * decay(n, 0.004)


def snare(tone_hz, seconds, bright):
    n = int(seconds * RATE)
    rattle = unit(band(noise(n, 22), low=1200, high=bright)) * decay(n, seconds * 0.3)
    return 0.8 * rattle + 0.5 * sine(glide(tone_hz * 1.5, tone_hz, n, 0.01), n) * decay(n, 0.05)


def hat(seconds, seed):
    n = int(seconds * RATE)
    return unit(band(noise(n, seed), low=7000)) * decay(n, seconds * 0.3)


def crash(seconds):
    n = int(seconds * RATE)
    return unit(band(noise(n, 24), low=3000, high=10000)) * decay(n, seconds * 0.3)


def echo(x, seconds, feedback, repeats):
    """The repeats of a feedback delay, without the dry signal."""
    step = int(seconds * RATE)
    out = np.zeros_like(x)
    for k in range(1, repeats + 1):
        out[k * step :] += feedback**k * x[: len(x) - k * step]
    return out


class Song:
    """A tune being written: one mono buffer per part, positions in eighth notes."""

    def __init__(self, bpm, bars):
        self.eighth = RATE * 30.0 / bpm
        self.length = int(round(bars * 8 * self.eighth))
        self.parts = {}
        self.hits = 0

    def seconds(self, eighths):
        return eighths * self.eighth / RATE

    def add(self, part, pos, sound, gain=1.0):
        buffer = self.parts.setdefault(part, np.zeros(self.length + 4 * RATE))  # room for the last tails
        start = int(round(pos * self.eighth))
        buffer[start : start + len(sound)] += gain * sound

    def play(self, part, pos, eighths, pitch, note, gain=1.0, legato=0.9):
        self.add(part, pos, note(pitch, int(eighths * legato * self.eighth)), gain)

    def hat(self, pos, seconds, gain):
        self.hits += 1  # fresh noise for each hit: a repeated one sounds like a machine gun
        self.add("hats", pos, hat(seconds, 100 + self.hits), gain)

    def mix(self, levels, fade_out):
        """Stereo master of the parts at (gain, pan from -1 left to 1 right), ending in a fade to silence.
        Both tracks come out equally loud, so neither jumps out when the game switches between them."""
        out = np.zeros((self.length, 2))
        for part, (gain, pan) in levels.items():
            angle = (pan + 1) * np.pi / 4
            out += gain * self.parts[part][: self.length, None] * [np.cos(angle), np.sin(angle)]
        out = np.stack([band(side, low=25) for side in out.T], axis=1)
        out = fade_edges(out, 0.005, fade_out)
        return out * (MUSIC_RMS / np.sqrt(np.mean(out**2)))


# ---------------------------------------------------------------- track 0: upbeat

UP_A = ("Am F C G Am F G E",
        "A4:2 C5 E5 A5:2 G5 E5 | F5:3 E5 C5:2 A4:2 | G4 C5 E5 G5 E5:2 C5 E5 | D5:3 B4 G4:2 r:2 |"
        "A4:2 C5 E5 A5:2 B5 C6 | C6:2 A5 F5 C5:2 F5 A5 | B5:2 G5 D5 B4:2 D5 G5 | G#5:4 E5:2 B4:2")
UP_B = ("F G Em Am Dm G C E",
        "A5:3 G5 F5:2 E5 F5 | G5:3 F5 E5:2 D5 E5 | E5:3 D5 B4:2 G4 B4 | C5:4 A4:2 r:2 |"
        "D5 F5 A5 D6 C6:2 A5 F5 | G5:2 B5 D6 B5:2 G5 D5 | E5 G5 C6 E6 D6:2 C6 B5 | B5:2 G#5:2 E5:2 B4:2")
UP_C = ("Dm Am Dm E F G Am E",
        "D5:2 F5:2 A5:4 | E5:2 C5:2 A4:4 | F5:2 A5:2 D6:4 | B5:2 G#5:2 E5:4 |"
        "A5 G5 F5 E5 F5:4 | B5 A5 G5 F5 G5:4 | A5:2 E5:2 C5:2 E5:2 | G#5:2 B5:2 E6:4")

CHIP_LEAD = voice(lambda f, n: pulse(f, n, 0.25), 0.004, 0.08, 0.65, 0.04, vibrato=0.2)
CHIP_LOW = voice(lambda f, n: pulse(f, n, 0.5), 0.004, 0.1, 0.5, 0.04)
CHIP_ARP = voice(lambda f, n: pulse(f, n, 0.125), 0.002, 0.05, 0.3, 0.02)
CHIP_BASS = voice(lambda f, n: triangle(f, n) + 0.3 * pulse(f, n, 0.5), 0.003, 0.08, 0.8, 0.03)

OCTAVE_BASS = [(k, 1, 12 * (k % 2)) for k in range(8)]
PLAIN_BASS = [(k, 1, 0) for k in range(8)]
HALF_BASS = [(0, 3, 0), (3, 1, 0), (4, 2, 12), (6, 2, 7)]


UP_KICK = kick(170, 0.22, 0.3)
UP_SNARE = snare(190, 0.16, 7000)


def upbeat_drums(song, at, style, bar, last):
    """One bar of drums. The intro brings in the kick, then the snare; a section's last bar ends in a roll."""
    if style == "half":
        kicks, snares = (0, 5), (4,)
    else:
        kicks = (0, 2, 4, 6) if style != "intro" or bar >= 1 else ()
        snares = (2, 6) if style != "intro" or bar >= 2 else ()
    if last:
        snares = tuple(pos for pos in snares if pos < 6) + (6, 6.5, 7, 7.5)
    for pos in kicks:
        song.add("drums", at + pos, UP_KICK)
    for pos in snares:
        song.add("drums", at + pos, UP_SNARE, 0.55 + 0.3 * (pos - 6) if last and pos >= 6 else 0.8)
    quiet = 0.7 if style == "half" else 1.0
    for k in range(16):
        offbeat = k % 4 == 2
        song.hat(at + k / 2, 0.09 if offbeat else 0.04, (0.6 if offbeat else 0.25) * quiet)


def upbeat():
    """Driving A minor tune at 150 bpm: pulse lead, octave bass, sixteenth arpeggios, four on the floor."""
    sections = [("Am F G E", None, "intro"), (*UP_A, "full"), (*UP_B, "full"), (*UP_A, "double"),
                (*UP_C, "half"), (*UP_B, "full"), (*UP_A, "double")]
    bars = sum(len(chords.split()) for chords, _, _ in sections) + 2
    song = Song(150, bars)
    bar = 0
    for chords, tune, style in sections:
        names = chords.split()
        for i, name in enumerate(names):
            at = (bar + i) * 8
            root = chord(name, 40)[0]
            bass = HALF_BASS if style == "half" else PLAIN_BASS if style == "intro" and i < 2 else OCTAVE_BASS
            for pos, length, step in bass:
                song.play("bass", at + pos, length, root + step, CHIP_BASS)
            if not (style == "intro" and i < 2):
                tones = chord(name, 57)
                tones.append(tones[0] + 12)
                cycle = tones + tones[-2:0:-1]
                for k in range(16):
                    song.play("arp", at + k / 2, 0.5, cycle[k % len(cycle)], CHIP_ARP)
            if i == 0 and style != "intro":
                song.add("drums", at, crash(1.2), 0.5)
            upbeat_drums(song, at, style, i, i == len(names) - 1)
        if tune:
            for pos, length, pitch in melody(tune):
                song.play("lead", bar * 8 + pos, length, pitch, CHIP_LEAD)
                if style == "double":
                    song.play("low", bar * 8 + pos, length, pitch - 12, CHIP_LOW)
        bar += len(names)
    # the closing hit on A minor rings out over the last two bars
    at = bar * 8
    song.play("lead", at, 6, midi("A5"), CHIP_LEAD)
    song.play("low", at, 6, midi("A4"), CHIP_LOW)
    song.play("bass", at, 6, midi("A2"), CHIP_BASS)
    song.add("drums", at, UP_KICK)
    song.add("drums", at, crash(1.6), 0.6)
    song.parts["lead"] = band(song.parts["lead"], high=5000)
    song.parts["echo"] = echo(song.parts["lead"], song.seconds(3), 0.35, 4)
    levels = {"lead": (0.32, -0.15), "echo": (0.12, 0.6), "low": (0.16, 0.2), "arp": (0.12, 0.45),
              "bass": (0.38, 0.0), "drums": (0.45, 0.0), "hats": (0.6, -0.3)}
    return song.mix(levels, 1.0)


# ---------------------------------------------------------------- track 1: calm groove

CALM_A = ("Cmaj7 Am7 Dm7 G7 Cmaj7 Am7 Fmaj7 G7",
          "E5:3 G5 B5:2 G5:2 | A5:3 G5 E5:4 | F5:3 E5 D5:2 A4:2 | G5:4 F5:2 D5:2 |"
          "E5:3 G5 C6:2 B5:2 | A5:3 G5 E5:2 C5:2 | A5:2 G5:2 F5:2 E5:2 | D5:6 r:2")
CALM_B = ("Fmaj7 Em7 Dm7 Cmaj7 Fmaj7 Em7 Dm7 G7",
          "C6:3 A5 F5:2 A5:2 | B5:3 G5 E5:4 | A5:3 F5 D5:2 F5:2 | G5:2 E5:2 C5:4 |"
          "r:2 A5 C6 E6:2 D6 C6 | B5:2 G5:2 E5:2 G5:2 | F5:2 A5:2 D6:2 C6 A5 | B5:4 G5:2 r:2")
CALM_END = ("Cmaj7 Am7 Fmaj7 Cmaj7", "E5:3 G5 B5:4 | A5:3 G5 E5:4 | F5:2 E5:2 D5:4 | C5:8")
CALM_INTRO = "Cmaj7 Am7 Fmaj7 G7"

SOFT_LEAD = voice(lambda f, n: 0.7 * sine(f, n) + 0.3 * triangle(f, n), 0.02, 0.25, 0.75, 0.15, vibrato=0.25)
SQUARE_LEAD = voice(lambda f, n: pulse(f, n, 0.5), 0.015, 0.25, 0.6, 0.12, vibrato=0.2)
PAD = voice(lambda f, n: triangle(f * 1.003, n) + triangle(f / 1.003, n), 0.15, 0.4, 0.7, 0.5)
PLUCK = voice(lambda f, n: sine(f, n) + 0.3 * sine(2 * f, n), 0.002, 0.3, 0.0, 0.05)
ROUND_BASS = voice(lambda f, n: sine(f, n) + 0.3 * triangle(f, n), 0.005, 0.2, 0.7, 0.06)

GROOVE_BASS = [(0, 3, 0), (3, 1, 7), (4, 2, 12), (6, 1, 7), (7, 1, 0)]
CALM_KICK = kick(120, 0.3, 0.1)
CALM_SNARE = snare(170, 0.25, 4500)


def calm():
    """Laid-back C major groove at 96 bpm: mellow lead with echo, pad, plucked arpeggios, round bass."""
    sections = [(CALM_INTRO, None, "intro"), (*CALM_A, "soft"), (*CALM_B, "pluck"), (*CALM_A, "square"),
                (*CALM_END, "end")]
    song = Song(96, sum(len(chords.split()) for chords, _, _ in sections))
    bar = 0
    for chords, tune, style in sections:
        names = chords.split()
        for i, name in enumerate(names):
            at = (bar + i) * 8
            final = style == "end" and i == len(names) - 1
            tones = chord(name, 53)
            for pitch in tones:
                song.play("pad", at, 8, pitch, PAD, legato=0.6 if final else 0.95)
            root = chord(name, 40)[0]
            for pos, length, step in [(0, 8, 0)] if final else GROOVE_BASS:
                song.play("bass", at + pos, length, root + step, ROUND_BASS, legato=0.6 if final else 0.9)
            if style in ("pluck", "square"):
                upper = [pitch + 12 for pitch in tones]
                for k, index in enumerate((0, 1, 2, 3, 2, 1, 2, 3)):
                    song.play("pluck", at + k, 1, upper[index % len(upper)], PLUCK)
            drums_on = not (style == "end" and i >= 2)
            if drums_on and not (style == "intro" and i < 2):
                for pos in (0, 3, 5):
                    song.add("drums", at + pos, CALM_KICK)
            if drums_on and style != "intro":
                for pos in (2, 6):
                    song.add("drums", at + pos, CALM_SNARE, 0.7)
            if drums_on:
                for k in range(8):
                    song.hat(at + k, 0.06, 0.5 if k % 2 else 0.3)
                song.hat(at + 7.5, 0.03, 0.2)
        if tune:
            lead = SQUARE_LEAD if style == "square" else SOFT_LEAD
            for pos, length, pitch in melody(tune):
                song.play("square" if style == "square" else "lead", bar * 8 + pos, length, pitch, lead)
        bar += len(names)
    song.parts["lead"] = band(song.parts["lead"], high=5000)
    song.parts["pad"] = band(song.parts["pad"], high=1800)
    song.parts["square"] = band(song.parts["square"], high=2200)
    song.parts["echo"] = echo(song.parts["lead"] + song.parts["square"], song.seconds(3), 0.4, 5)
    levels = {"lead": (0.38, -0.2), "square": (0.2, -0.2), "echo": (0.14, 0.55), "pad": (0.07, 0.0),
              "pluck": (0.14, 0.5), "bass": (0.35, 0.0), "drums": (0.4, 0.0), "hats": (0.6, 0.3)}
    return song.mix(levels, 2.0)


# ---------------------------------------------------------------- output


def write_wav(path, x):
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(to_pcm(x))


def write_ogg(path, stereo, serial):
    """Encodes the track and returns the SHA-256 of the samples it was given."""
    pcm = to_pcm(stereo)
    # a fixed serial number and quality keep the encoder's output the same on every run
    command = ["oggenc", "-Q", "-r", "-B", "16", "-C", "2", "-R", str(RATE), "--raw-endianness", "0",
               "-q", "2", "-s", str(serial), "-o", path, "-"]
    subprocess.run(command, input=pcm, check=True)
    return hashlib.sha256(pcm).hexdigest()


def main(argv):
    if len(argv) != 2:
        sys.exit(f"usage: {argv[0]} OUTPUT_ROOT")
    sfx = os.path.join(argv[1], "dat", "sfx")
    music = os.path.join(argv[1], "dat", "music")
    os.makedirs(sfx, exist_ok=True)
    os.makedirs(music, exist_ok=True)
    for name, x in sound_effects().items():
        write_wav(os.path.join(sfx, name + ".wav"), x)
    digests = []
    for index, track in enumerate((upbeat, calm)):
        name = f"track_{index}.ogg"
        digest = write_ogg(os.path.join(music, name), track(), serial=1000 + index)
        digests.append(f"{digest}  dat/music/{name}\n")
    listed = os.path.join(argv[1], "tools", "datagen")
    os.makedirs(listed, exist_ok=True)
    with open(os.path.join(listed, "music.sha256"), "w", newline="\n", encoding="utf-8") as f:
        f.writelines(digests)


if __name__ == "__main__":
    main(sys.argv)
