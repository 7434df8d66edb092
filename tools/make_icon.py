#!/usr/bin/env python3
"""Draws the program icon (32 x 32, 32-bit) and writes resources/tavix.ico."""
import struct, sys

W = H = 32
def pixel(x, y):
    # Rounded dark-blue tile with a white play triangle and an orange bar.
    cx, cy = x - 15.5, y - 15.5
    r = 5.0
    ax, ay = max(abs(cx) - (16 - r), 0), max(abs(cy) - (16 - r), 0)
    if ax * ax + ay * ay > r * r:
        return (0, 0, 0, 0)
    if 22 <= y <= 25 and 6 <= x <= 25:
        return (255, 140, 20, 255)
    if 9 <= x <= 22 and 5 <= y <= 19:
        half = (x - 9) * 7.0 / 13.0
        if abs(y - 12) <= 7 - half:
            return (255, 255, 255, 255)
    return (30, 60, 140, 255)

rows = []
for y in range(H - 1, -1, -1):  # bottom-up
    rows.append(b"".join(struct.pack("BBBB", b, g, r, a) for (r, g, b, a) in (pixel(x, y) for x in range(W))))
xor = b"".join(rows)
andmask = b"\0" * (4 * H)  # 32 bits a row, alpha carries the shape
bih = struct.pack("<IiiHHIIiiII", 40, W, H * 2, 1, 32, 0, len(xor) + len(andmask), 0, 0, 0, 0)
image = bih + xor + andmask
ico = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", W, H, 0, 0, 1, 32, len(image), 22) + image
out = sys.argv[1] if len(sys.argv) > 1 else "resources/tavix.ico"
open(out, "wb").write(ico)
