#!/usr/bin/python3
"""What a run through SDL's disk audio driver sounded like.

Reads the raw mix (48 kHz float stereo, as the game opens its device) and the game's sound clips,
finds where each clip starts in the mix by normalised cross-correlation with the clip's opening,
and reports:
  - one-shots heard twice: the clip's opening heard again right where a start of it has just
    played out (from 0.1 s before to 0.15 s after), with the mix 1.4 times louder over the next
    half second than over the half second before, which is how a replayed voice sounds; the
    goal is 0
  - samples at full scale (|x| >= 1); the goal is 0
  - the largest sample-to-sample step within 20 ms of each music start (a switch between the
    normal and the chase clip, or a loop's restart), next to the steepest step of the clips
    themselves

Usage: audio-disk-report.py MIX.raw SOUNDS_DIR
Needs numpy (Debian: python3-numpy).
"""
import sys
import wave

import numpy as np

RATE = 48000
# Clips the game plays once per request (the player's source); the enemy's footstep restarts
# itself whenever it has ended, and music loops, so neither can be "heard twice".
ONE_SHOTS = ["caught", "door", "unlock", "throw", "eat", "jump", "land",
             "footstep_1", "footstep_2", "footstep_3", "footstep_4"]
MUSIC = ["music_normal", "music_chase"]
TEMPLATE_SECONDS = 0.3
THRESHOLD = 0.85
REPLAY_THRESHOLD = 0.6
LOUDER = 1.4


def load_clip(path):
    with wave.open(path) as w:
        frames = w.readframes(w.getnframes())
        rate, channels, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
    if width != 2:
        raise SystemExit(f"{path}: only 16-bit clips are read here")
    x = np.frombuffer(frames, dtype="<i2").astype(np.float64) / 32768.0
    x = x.reshape(-1, channels).mean(axis=1)
    if rate != RATE:  # linear, as the game resamples on load
        n = int(round(len(x) * RATE / rate))
        x = np.interp(np.arange(n) * rate / RATE, np.arange(len(x)), x)
    return x


def onsets(mono, clip):
    """Sample positions where the clip starts in the mix, and the correlation curve."""
    t = clip[: int(TEMPLATE_SECONDS * RATE)]
    t = t - t.mean()
    k = len(t)
    if k < 64 or len(mono) < k:
        return [], np.zeros(0)
    n = 1 << int(np.ceil(np.log2(len(mono) + k)))
    num = np.fft.irfft(np.fft.rfft(mono, n) * np.conj(np.fft.rfft(t, n)), n)[: len(mono) - k + 1]
    cs = np.concatenate([[0.0], np.cumsum(mono * mono)])
    energy = cs[k:] - cs[:-k]
    ncc = num / (np.sqrt(np.maximum(energy, 1e-12)) * np.linalg.norm(t))
    ncc[energy < 1e-8 * k] = 0.0  # silence correlates with nothing
    found = []
    i = 0
    hits = np.flatnonzero(ncc > THRESHOLD)
    merge = min(0.3, len(clip) / RATE / 2) * RATE  # a clip's own echoes of its opening
    while i < len(hits):
        # One onset per run of hits: the best within the merge window.
        j = i
        while j + 1 < len(hits) and hits[j + 1] - hits[i] < merge:
            j += 1
        run = hits[i : j + 1]
        found.append(int(run[np.argmax(ncc[run])]))
        i = j + 1
    return found, ncc


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    raw = np.fromfile(sys.argv[1], dtype="<f4")
    lr = raw[: len(raw) // 2 * 2].reshape(-1, 2).astype(np.float64)
    mono = lr.mean(axis=1)
    print(f"mix: {len(lr) / RATE:.2f} s, peak {np.abs(lr).max():.4f}")
    print(f"samples at full scale (|x| >= 1): {int((np.abs(lr) >= 1.0).sum())}")

    doubled_total = 0
    own_steepest = 0.0
    for name in ONE_SHOTS + MUSIC:
        try:
            clip = load_clip(f"{sys.argv[2]}/{name}.wav")
        except FileNotFoundError:
            continue
        own_steepest = max(own_steepest, float(np.abs(np.diff(clip)).max()))
        starts, ncc = onsets(mono, clip)
        if name in MUSIC:
            steps = []
            for s in starts:
                a, b = max(s - RATE // 50, 1), min(s + RATE // 50, len(lr))
                steps.append(float(np.abs(np.diff(lr[a - 1 : b], axis=0)).max()))
            worst = max(steps) if steps else 0.0
            print(f"{name}: {len(starts)} starts at "
                  + ", ".join(f"{s / RATE:.2f}" for s in starts)
                  + f" s; largest step within 20 ms of a start: {worst:.4f}")
            continue
        # A replay starts where the clip has just played out: its opening is heard again there
        # (a lower bar, since only that narrow window is searched), and the mix gets louder by
        # the clip's own loudness at that moment, unlike a passage of music that resembles it.
        doubled = 0
        half = RATE // 2
        for a in starts:
            lo, hi = a + len(clip) - RATE // 10, min(a + len(clip) + RATE * 3 // 20, len(ncc))
            if lo >= hi or lo < half or hi + half > len(mono):
                continue
            peak = lo + int(np.argmax(ncc[lo:hi]))
            before = np.sqrt(np.mean(mono[lo - half : lo] ** 2))
            after = np.sqrt(np.mean(mono[peak : peak + half] ** 2))
            if ncc[peak] > REPLAY_THRESHOLD and after > LOUDER * before:
                doubled += 1
        doubled_total += doubled
        if starts:
            print(f"{name}: heard {len(starts)} times at "
                  + ", ".join(f"{s / RATE:.2f}" for s in starts) + f" s, {doubled} heard twice")
    step = np.abs(np.diff(lr, axis=0)).max(axis=1)
    at = int(np.argmax(step))
    print(f"one-shots heard twice: {doubled_total}")
    print(f"largest step anywhere: {step[at]:.4f} at {at / RATE:.3f} s; "
          f"steepest step inside any clip (before gains): {own_steepest:.4f}")


if __name__ == "__main__":
    main()
