#!/usr/bin/env python3
"""Halves the sample rate of the game's WAV clips for the browser build (44100 Hz -> 22050 Hz).

The clips are most of what a page downloads; at half the rate they cost half, and a phone's
speaker does not miss what lies above 11 kHz. Each pair of frames becomes one through a short
low-pass (1/4, 1/2, 1/4), so nothing above the new Nyquist folds back. Clips already at the
lower rate are left alone, so running it twice changes nothing.
    WebSoundRate.py FOLDER
"""
import array
import pathlib
import struct
import sys

FROM_RATE, TO_RATE = 44100, 22050


def halve(samples, channels):
    frames = len(samples) // channels
    out = array.array('h')
    for frame in range(0, frames - 1, 2):
        for c in range(channels):
            before = samples[(frame - 1) * channels + c] if frame > 0 else samples[frame * channels + c]
            here = samples[frame * channels + c]
            after = samples[(frame + 1) * channels + c]
            out.append(max(-32768, min(32767, round(before / 4 + here / 2 + after / 4))))
    return out


def convert(path):
    data = path.read_bytes()
    if data[:4] != b'RIFF' or data[8:12] != b'WAVE' or data[12:16] != b'fmt ' or data[36:40] != b'data':
        raise SystemExit(f'{path}: not a plain 16-bit PCM WAV as the sound generator writes')
    audio_format, channels, rate, _, block_align, bits = struct.unpack('<HHIIHH', data[20:36])
    if rate == TO_RATE:
        return
    if audio_format != 1 or bits != 16 or rate != FROM_RATE:
        raise SystemExit(f'{path}: expected 16-bit PCM at {FROM_RATE} Hz')
    (size,) = struct.unpack('<I', data[40:44])
    samples = array.array('h')
    samples.frombytes(data[44:44 + size])
    if sys.byteorder != 'little':
        samples.byteswap()
    out = halve(samples, channels)
    if sys.byteorder != 'little':
        out.byteswap()
    body = out.tobytes()
    header = b'RIFF' + struct.pack('<I', 36 + len(body)) + b'WAVE' + b'fmt ' + struct.pack(
        '<IHHIIHH', 16, 1, channels, TO_RATE, TO_RATE * block_align, block_align, 16) + b'data' + struct.pack('<I', len(body))
    path.write_bytes(header + body)


for wav in sorted(pathlib.Path(sys.argv[1]).glob('*.wav')):
    convert(wav)
