#!/usr/bin/env python3
"""Synthesises the player's sounds into assets/sounds/ (mono, 48 kHz, 16-bit WAV): four footsteps,
jump, landing, a door swinging, a lock springing open, a throw, eating, and the sting of being
caught. The level music loops come from make-world-sounds.py.

Run from the repository root: python3 scripts/make-player-sounds.py
The output is deterministic (fixed seed), so re-running changes nothing.
"""
import math
import os
import random

import soundkit

RATE = 48000


def write(name, samples, peak_level=0.85):
    soundkit.write(name, samples, RATE, peak_level)


def lowpass(samples, cutoff):
    return soundkit.lowpass(samples, cutoff, RATE)


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [s - l for s, l in zip(samples, low)]


def noise(rng, seconds):
    return [rng.uniform(-1, 1) for _ in range(int(seconds * RATE))]


def footstep(rng, pitch):
    # A shoe on old floorboards: a soft heel thud, the board's short creak, a scuff of grit.
    n = int(0.28 * RATE)
    grit = highpass(lowpass(noise(rng, 0.28), 3500 * pitch), 400)
    out = []
    for i in range(n):
        t = i / RATE
        thud = math.sin(2 * math.pi * (95 * pitch - 40 * t) * t) * math.exp(-t * 30)
        creak = math.sin(2 * math.pi * 420 * pitch * t + 3 * math.sin(2 * math.pi * 31 * t)) * math.exp(-t * 38) * 0.25
        out.append(thud + creak + grit[i] * math.exp(-t * 40) * 0.55)
    return out


def jump(rng):
    # Push-off: a scuff and a quick breath.
    n = int(0.3 * RATE)
    scuff = lowpass(noise(rng, 0.3), 2500)
    breath = highpass(lowpass(noise(rng, 0.3), 1800), 600)
    out = []
    for i in range(n):
        t = i / RATE
        out.append(scuff[i] * math.exp(-t * 35) + breath[i] * math.sin(math.pi * min(1.0, t / 0.3)) * 0.5)
    return out


def land(rng):
    # Both feet on the boards: a heavy thump with a rattle.
    n = int(0.45 * RATE)
    rattle = lowpass(noise(rng, 0.45), 1200)
    out = []
    for i in range(n):
        t = i / RATE
        thump = math.sin(2 * math.pi * (70 - 30 * t) * t) * math.exp(-t * 14)
        out.append(thump + rattle[i] * math.exp(-t * 20) * 0.6)
    return out


def door(rng):
    # A hinge creaking up and down in pitch, then the latch knocking.
    n = int(1.1 * RATE)
    out = []
    phase = 0.0
    grain = lowpass(noise(rng, 1.1), 3000)
    for i in range(n):
        t = i / RATE
        f = 380 + 160 * math.sin(2 * math.pi * 1.3 * t) + 40 * math.sin(2 * math.pi * 9 * t)
        phase += 2 * math.pi * f / RATE
        env = math.sin(math.pi * min(1.0, t / 0.9)) if t < 0.9 else 0.0
        creak = (math.sin(phase) + 0.4 * math.sin(2.01 * phase)) * env * (0.6 + 0.4 * abs(grain[i]) * 3)
        knock = 0.0
        if t > 0.92:
            u = t - 0.92
            knock = math.sin(2 * math.pi * 160 * u) * math.exp(-u * 40) * 1.2
        out.append(creak * 0.5 + knock)
    return out


def unlock(rng):
    # A key turning: two clicks, then the shackle springing free with a metallic ring.
    n = int(0.9 * RATE)
    out = [0.0] * n
    for start, level in ((0.05, 0.8), (0.22, 1.0)):
        click = highpass(noise(rng, 0.03), 2500)
        s0 = int(start * RATE)
        for i, c in enumerate(click):
            out[s0 + i] += c * math.exp(-i / RATE * 150) * level
    s0 = int(0.3 * RATE)
    for i in range(n - s0):
        t = i / RATE
        ring = sum(math.sin(2 * math.pi * f * t) * a for f, a in ((1850, 0.5), (2790, 0.3), (4120, 0.2)))
        out[s0 + i] += ring * math.exp(-t * 7) * 0.6
    return out


def throw(rng):
    # A whoosh of the arm: noise swept up and down in brightness.
    n = int(0.4 * RATE)
    src = noise(rng, 0.4)
    out = []
    y = 0.0
    for i in range(n):
        t = i / RATE
        cutoff = 300 + 2500 * math.sin(math.pi * t / 0.4)
        a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
        y += a * (src[i] - y)
        out.append(y * math.sin(math.pi * t / 0.4))
    return out


def eat(rng):
    # Three crunchy bites.
    n = int(0.9 * RATE)
    out = [0.0] * n
    for k in range(3):
        s0 = int((0.05 + k * 0.27) * RATE)
        bite = highpass(lowpass(noise(rng, 0.18), 4500), 700)
        for i, b in enumerate(bite):
            t = i / RATE
            out[s0 + i] += b * math.exp(-t * 22) * (1.0 - 0.15 * k)
    return out


def caught(rng):
    # The sting: a low drone with a dissonant cluster swelling over it and a hit at the start.
    n = int(2.4 * RATE)
    out = []
    hit = lowpass(noise(rng, 0.4), 600)
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.05) * math.exp(-t * 1.1)
        drone = math.sin(2 * math.pi * 55 * t) + 0.6 * math.sin(2 * math.pi * 58.3 * t)
        cluster = sum(math.sin(2 * math.pi * f * t) for f in (311.0, 329.6, 349.2, 466.2)) * 0.25
        swell = min(1.0, t / 0.8)
        h = hit[i] * math.exp(-t * 10) * 1.5 if i < len(hit) else 0.0
        out.append((drone * 0.7 + cluster * swell) * env + h)
    return out


def main():
    rng = random.Random(20260217)
    for k, pitch in enumerate((1.0, 1.08, 0.93, 1.15), start=1):
        write(f"footstep_{k}.wav", footstep(rng, pitch), 0.6)
    write("jump.wav", jump(rng), 0.6)
    write("land.wav", land(rng), 0.75)
    write("door.wav", door(rng), 0.7)
    write("unlock.wav", unlock(rng), 0.75)
    write("throw.wav", throw(rng), 0.6)
    write("eat.wav", eat(rng), 0.7)
    write("caught.wav", caught(rng), 0.9)


if __name__ == "__main__":
    main()
