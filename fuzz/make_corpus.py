#!/usr/bin/env python3
"""Writes the seed corpus: a few small, valid, uncompressed REXPaint images."""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def image(layers, version=0xFFFFFFFF, endian="<"):
    out = struct.pack(endian + "II", version, len(layers))
    for width, height, cell in layers:
        out += struct.pack(endian + "II", width, height)
        for i in range(width * height):
            code, fg, bg = cell(i)
            out += struct.pack(endian + "I", code) + bytes(fg) + bytes(bg)
    return out


def numbered(i):
    return (0x41 + i % 26, (i % 256, 10, 20), (30, 40, (5 * i) % 256))


def glyphs(i):
    return ([32, 42, 0xB0, 0xFF, 0, 127, ord("r"), ord("h")][i % 8], (255, 0, 255), (0, 0, 0))


SEEDS = {
    "empty.xp": image([]),
    "one_cell.xp": image([(1, 1, numbered)]),
    "two_by_three.xp": image([(2, 3, numbered)]),
    "three_layers.xp": image([(4, 3, numbered), (4, 3, glyphs), (5, 2, glyphs)], version=1),
    "zero_width_layer.xp": image([(0, 5, numbered), (3, 1, glyphs)]),
    "big_endian.xp": image([(2, 2, glyphs)], endian=">"),
}

os.makedirs(HERE, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
