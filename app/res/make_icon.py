#!/usr/bin/env python3
"""Draws the program's icon, MAINICON: a leading line seen from the water, the
front mark low and near, the rear mark high behind it, both in line.
One 32 x 32 image in the 16 standard colours, written as an .ico file.

    python3 make_icon.py [Stvor.ico]
    python3 make_icon.py --png DIR   # DIR/stvor-NxN.png, for the Linux desktop

The PNGs are the same picture, each pixel a square block (16 x 16 by every
other pixel), so every size shows the same crisp drawing.
"""
import os
import struct
import sys
import zlib

# The 16 standard colours, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, NAVY, TEAL, GRAY, RED, BLUE, AQUA, WHITE = 0, 1, 2, 4, 6, 8, 9, 12, 14, 15
SIZE = 32
HORIZON = 22


def draw():
    px = [[AQUA] * SIZE for _ in range(SIZE)]
    # Shore under the marks, then the sea with a few waves.
    for y in range(HORIZON - 2, HORIZON):
        for x in range(SIZE):
            px[y][x] = GREEN
    for y in range(HORIZON, SIZE):
        for x in range(SIZE):
            px[y][x] = NAVY if y > 25 else BLUE
    for y, start in ((24, 3), (27, 18), (29, 6)):
        for x in range(start, min(start + 8, SIZE)):
            px[y][x] = TEAL if (x - start) % 4 < 2 else WHITE

    def post(x0, width, top):
        for y in range(top, HORIZON - 1):
            for x in range(x0, x0 + width):
                px[y][x] = BLACK

    def triangle(top, height, pointing_up, inside, edge):
        # Centred on the line of sight between columns 15 and 16.
        for row in range(height):
            half = (row if pointing_up else height - 1 - row) + 1
            y = top + row
            for x in range(16 - half, 16 + half):
                border = x in (16 - half, 15 + half) or row in (0, height - 1)
                px[y][x] = edge if border else inside

    # Rear mark: high on a thin post, a triangle pointing down.
    post(15, 2, 3)
    triangle(2, 6, False, RED, MAROON)
    # Front mark: low on a thicker post, a larger triangle pointing up.
    post(14, 4, 12)
    triangle(10, 8, True, RED, MAROON)
    return px


def ico(px):
    xor = bytearray()
    for y in reversed(range(SIZE)):  # bottom-up rows
        for x in range(0, SIZE, 2):
            xor.append(px[y][x] << 4 | px[y][x + 1])
    mask = bytes(SIZE * SIZE // 8)  # every pixel opaque
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, 2 * SIZE, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    image = header + palette + bytes(xor) + mask
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


PNG_SIZES = (16, 32, 48, 64, 128, 256)


def png(px, size):
    rows = b''
    for y in range(size):
        sy = y * SIZE // size
        row = bytearray([0])  # filter: none
        for x in range(size):
            row += bytes(PALETTE[px[sy][x * SIZE // size]])
        rows += bytes(row)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    header = struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)  # 8-bit RGB
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b'')


if __name__ == '__main__':
    if len(sys.argv) > 2 and sys.argv[1] == '--png':
        for size in PNG_SIZES:
            with open(os.path.join(sys.argv[2], 'stvor-%dx%d.png' % (size, size)), 'wb') as f:
                f.write(png(draw(), size))
        sys.exit(0)
    out = sys.argv[1] if len(sys.argv) > 1 else 'Stvor.ico'
    with open(out, 'wb') as f:
        f.write(ico(draw()))
