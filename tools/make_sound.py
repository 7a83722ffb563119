#!/usr/bin/env python3
"""Writes blocked.wav: a short falling two-tone chime, 8-bit mono, 22050 Hz."""
import math
import sys
import wave

RATE = 22050


def tone(freq, seconds, volume=0.6):
    n = int(RATE * seconds)
    out = bytearray()
    for i in range(n):
        envelope = min(1.0, i / (RATE * 0.01)) * (1 - i / n) ** 1.5
        v = math.sin(2 * math.pi * freq * i / RATE) * volume * envelope
        out.append(int(128 + 127 * v))
    return out


if __name__ == "__main__":
    data = tone(880, 0.12) + tone(660, 0.22)
    with wave.open(sys.argv[1], "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(data))
