#!/usr/bin/env python3
"""Writes the simple pictures of the offer modals: the mega pack's clothes and the feature icons of the
item kinds, as flat shapes on a transparent ground (64 x 64)."""
import struct
import zlib

SIZE = 64


def png(path, pixel):
    rows = b""
    for y in range(SIZE):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(SIZE))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        out.write(chunk(b"IEND", b""))


def shape(colour, inside):
    return lambda x, y: colour + (255,) if inside(x - SIZE / 2 + 0.5, y - SIZE / 2 + 0.5) else (0, 0, 0, 0)


PICTURES = {
    # A tricorn: a wide low triangle.
    "clothPirateHat": shape((40, 40, 48), lambda x, y: -6 < y < 14 and abs(x) < 28 - (y + 6) * 0.8),
    # An eye patch: a disc on a band.
    "clothPirateEyePatch": shape((20, 20, 20), lambda x, y: x * x + y * y < 144 or abs(y + x * 0.3) < 2.5),
    # A jacket: a red body with a white stripe.
    "clothPirateJacket": shape((180, 30, 40), lambda x, y: abs(x) < 20 and abs(y) < 24),
    # A summer hat: a wide pale brim and a crown.
    "clothPanama": shape((235, 220, 170), lambda x, y: (abs(y - 6) < 4 and abs(x) < 28) or (abs(x) < 14 and -14 < y < 6)),
    # The food set and the clothes set as feature icons.
    "offerFood": shape((240, 150, 40), lambda x, y: x * x + y * y < 576),
    "offerClothes": shape((90, 120, 220), lambda x, y: abs(x) + abs(y) < 26),
}

if __name__ == "__main__":
    for name, pixel in PICTURES.items():
        png(name + ".png", pixel)
