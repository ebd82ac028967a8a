#!/usr/bin/env python3
"""Draws bluedot.ico, the program's icon: the blue dot of the markdown label,
a light blue disc with a dark blue rim on nothing, at the sizes Explorer, the
taskbar and the console's title bar ask for (16 to 48 pixels as bitmaps, 256
as PNG). The committed icon is this script's output:

    python3 src/windows/make_icon.py src/windows/bluedot.ico
"""
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 256)
# The VGA's light blue and blue, the game's own colours.
FACE = (0x55, 0x55, 0xFF)
RIM = (0x00, 0x00, 0xAA)
# Samples per pixel along each axis, for smooth edges.
SAMPLES = 4


def pixel(size, x, y):
    """The pixel's colour and its coverage by the disc (0 to 255)."""
    centre = size / 2
    outer = size / 2 - max(0.5, size / 32)
    inner = outer - max(1.0, size / 12)
    face = rim = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            dx = x + (sx + 0.5) / SAMPLES - centre
            dy = y + (sy + 0.5) / SAMPLES - centre
            distance = (dx * dx + dy * dy) ** 0.5
            if distance <= inner:
                face += 1
            elif distance <= outer:
                rim += 1
    covered = face + rim
    if covered == 0:
        return (0, 0, 0), 0
    colour = tuple(round((f * face + r * rim) / covered) for f, r in zip(FACE, RIM))
    return colour, round(255 * covered / SAMPLES ** 2)


def bitmap(size):
    """A 32-bit image as an icon holds it: a BITMAPINFOHEADER of twice the
    height, the rows bottom up in BGRA, then the AND mask (all shown)."""
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in reversed(range(size)):
        row = bytearray()
        for x in range(size):
            (r, g, b), alpha = pixel(size, x, y)
            row += bytes((b, g, r, alpha))
        rows.append(bytes(row))
    mask_row = bytes(((size + 31) // 32) * 4)
    return header + b''.join(rows) + mask_row * size


def png(size):
    """The image as a PNG (RGBA, no time or text chunks)."""
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            (r, g, b), alpha = pixel(size, x, y)
            raw += bytes((r, g, b, alpha))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def icon():
    images = [png(size) if size >= 256 else bitmap(size) for size in SIZES]
    offset = 6 + 16 * len(images)
    directory = struct.pack('<HHH', 0, 1, len(images))
    for size, image in zip(SIZES, images):
        # A width or height of 0 stands for 256.
        directory += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + b''.join(images)


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit('usage: make_icon.py OUTPUT.ico')
    with open(sys.argv[1], 'wb') as out:
        out.write(icon())
