#!/usr/bin/env python3
"""Synthesises the main menu's and the loading screen's music into assets/sounds/ (16-bit mono WAV).

Run from the repository root: python3 scripts/make-menu-sounds.py
The output is deterministic, so re-running changes nothing.
"""
import math
import os

import soundkit

RATE = 22050


def write(name, samples):
    soundkit.write(name, samples, RATE)


def note(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


def music_box(t, f):
    # A plucked metal tine: bright at the strike, a slightly detuned partial that makes it waver.
    env = math.exp(-t * 2.2)
    return env * (math.sin(2 * math.pi * f * t) + 0.35 * math.sin(2 * math.pi * 2.01 * f * t)
                  + 0.12 * math.sin(2 * math.pi * 3.98 * f * t) * math.exp(-t * 6))


def music_menu():
    # A worn music box playing a lullaby in A minor, slightly out of tune, over a low drone.
    # 16 beats at 60 a minute: the drone's partials complete whole cycles, so the clip loops.
    beat = 1.0
    melody = [0, 3, 7, 5, 3, 2, 0, -2, 0, 3, 8, 7, 5, 3, 2, None]  # semitones above A4
    seconds = beat * len(melody)
    n = int(seconds * RATE)
    out = [0.0] * n
    for k, m in enumerate(melody):
        if m is None:
            continue
        f = note(m) * (1.0 + 0.004 * math.sin(k * 1.7))  # the worn comb is never quite in tune
        start = int(k * beat * RATE)
        for i in range(start, min(n, start + int(2.5 * RATE))):
            out[i] += 0.5 * music_box((i - start) / RATE, f)
        # the note's echo from the next room
        for i in range(start + int(0.375 * RATE), min(n, start + int(2.5 * RATE))):
            out[i] += 0.15 * music_box((i - start) / RATE - 0.375, f)
    for i in range(n):
        t = i / RATE
        swell = 0.7 + 0.3 * math.sin(2 * math.pi * t / seconds)
        out[i] += 0.22 * swell * (math.sin(2 * math.pi * 55.0 * t) + 0.4 * math.sin(2 * math.pi * 82.5 * t))
    # the tail of the last notes wraps round to the start, so the loop has no seam
    tail = int(2.5 * RATE)
    for k in (len(melody) - 3, len(melody) - 2):
        m = melody[k]
        if m is None:
            continue
        f = note(m) * (1.0 + 0.004 * math.sin(k * 1.7))
        start = int(k * beat * RATE)
        for i in range(n, start + tail):
            out[i - n] += 0.5 * music_box((i - start) / RATE, f)
    return out


def music_loading():
    # A clock ticking in an empty room and a slow heartbeat under a held, uneasy chord.
    seconds = 8.0
    n = int(seconds * RATE)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        pad = (math.sin(2 * math.pi * 110.0 * t) + 0.7 * math.sin(2 * math.pi * 130.8 * t)
               + 0.5 * math.sin(2 * math.pi * 155.6 * t + 0.4 * math.sin(2 * math.pi * 0.25 * t)))
        out[i] += 0.12 * pad * (0.75 + 0.25 * math.sin(2 * math.pi * 0.125 * t))
    for k in range(int(seconds)):  # the clock: tick, tock
        f = 2400.0 if k % 2 == 0 else 1900.0
        start = int(k * RATE)
        for i in range(start, min(n, start + int(0.05 * RATE))):
            tt = (i - start) / RATE
            out[i] += 0.35 * math.sin(2 * math.pi * f * tt) * math.exp(-tt * 120)
    for k in range(4):  # the heart: two low thumps every two seconds
        for offset, gain in ((0.0, 1.0), (0.28, 0.7)):
            start = int((k * 2.0 + 0.5 + offset) * RATE)
            for i in range(start, min(n, start + int(0.3 * RATE))):
                tt = (i - start) / RATE
                out[i] += 0.6 * gain * math.sin(2 * math.pi * (60 - 20 * tt) * tt) * math.exp(-tt * 18)
    return out


def main():
    os.makedirs(soundkit.OUT, exist_ok=True)
    write("music_menu.wav", music_menu())
    write("music_loading.wav", music_loading())


if __name__ == "__main__":
    main()
