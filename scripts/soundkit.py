"""Shared pieces of the sound scripts: writing a clip as 16-bit mono WAV into assets/sounds/ and a
one-pole low-pass filter."""
import math
import os
import struct
import wave

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


def write(name, samples, rate, peak_level=0.85):
    """Normalises the clip to peak_level and writes it; the engine converts any rate to 48 kHz."""
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = peak_level / peak
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples))
    print(f"{path}: {len(samples) / rate:.2f} s")


def lowpass(samples, cutoff, rate):
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / rate)
    y, out = 0.0, []
    for s in samples:
        y += a * (s - y)
        out.append(y)
    return out
