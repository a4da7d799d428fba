#!/usr/bin/env python3
"""Synthesises the enemy's and the house's sounds into assets/sounds/ (16-bit mono WAV).

Run from the repository root: python3 scripts/make-world-sounds.py
The output is deterministic (fixed seed), so re-running changes nothing.
"""
import math
import os
import random

import soundkit

RATE = 22050  # the engine resamples to 48 kHz on load; music does not need more


def write(name, samples):
    soundkit.write(name, samples, RATE, 0.89)


def lowpass(samples, cutoff):
    return soundkit.lowpass(samples, cutoff, RATE)


def footstep(rng):
    # A heavy bare foot on boards: a low thump, a short woody knock, a long silence before the next.
    n = int(0.62 * RATE)
    noise = lowpass([rng.uniform(-1, 1) for _ in range(n)], 900)
    out = []
    for i in range(n):
        t = i / RATE
        thump = math.sin(2 * math.pi * (70 - 25 * t) * t) * math.exp(-t * 22)
        knock = noise[i] * math.exp(-t * 45) * 0.8
        out.append(thump + knock)
    return out


def glass(rng):
    # The crash of the pane, then shards ringing and falling.
    n = int(1.6 * RATE)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        out[i] = rng.uniform(-1, 1) * math.exp(-t * 9) * 0.7
    for _ in range(70):
        start = int(rng.uniform(0.0, 1.2) ** 1.8 * RATE)
        f = rng.uniform(2200, 7500)
        amp = rng.uniform(0.15, 0.5) * math.exp(-start / RATE * 2.5)
        decay = rng.uniform(25, 70)
        for i in range(start, min(n, start + int(0.25 * RATE))):
            t = (i - start) / RATE
            out[i] += amp * math.sin(2 * math.pi * f * t) * math.exp(-t * decay)
    return out


def music_normal():
    # A slow, uneasy drone: a low minor chord whose upper notes swell and beat against each other.
    seconds = 16.0  # every partial and tremolo below completes whole cycles: the clip loops cleanly
    n = int(seconds * RATE)
    notes = [(55.0, 0.5, 0.0), (1047 / 16, 0.3, 0.25), (1319 / 16, 0.25, 0.125), (1661 / 16, 0.12, 0.0625)]
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for f, a, trem in notes:
            swell = 0.6 + 0.4 * math.sin(2 * math.pi * trem * t)
            s += a * swell * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(2 * math.pi * 2 * f * t))
        # a far-off bell every four seconds
        tb = t % 4.0
        s += 0.18 * math.sin(2 * math.pi * 440 * 1.5 * tb) * math.exp(-tb * 2.0) * (1 if int(t // 4) % 2 else 0.6)
        out.append(s)
    return out


def music_chase():
    # A fast pulse: a throbbing bass ostinato at 150 beats a minute with shrill stabs on the off-beats.
    bpm = 150.0
    beat = 60.0 / bpm
    seconds = beat * 16  # four bars
    n = int(seconds * RATE)
    bass = [55.0, 55.0, 58.3, 55.0, 51.9, 55.0, 58.3, 61.7]
    out = []
    for i in range(n):
        t = i / RATE
        k = int(t / beat)
        tb = t - k * beat
        f = bass[k % len(bass)]
        env = math.exp(-tb * 6)
        s = 0.7 * env * (math.sin(2 * math.pi * f * t) + 0.5 * math.sin(2 * math.pi * 2 * f * t)
                         + 0.25 * math.copysign(1, math.sin(2 * math.pi * f * t)))
        half = tb - beat / 2
        if half >= 0 and k % 2 == 1:
            s += 0.22 * math.exp(-half * 14) * (math.sin(2 * math.pi * 932 * t) + math.sin(2 * math.pi * 988 * t))
        out.append(s)
    return out


def main():
    os.makedirs(soundkit.OUT, exist_ok=True)
    rng = random.Random(20240611)
    write("enemy_footstep.wav", footstep(rng))
    write("glass_break.wav", glass(rng))
    write("music_normal.wav", music_normal())
    write("music_chase.wav", music_chase())


if __name__ == "__main__":
    main()
