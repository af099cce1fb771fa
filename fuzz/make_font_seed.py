#!/usr/bin/env python3
"""Writes a tiny TrueType font (a square for 'A' and 'V', with a kern pair) as the font corpus's
seed: the bundled fonts are system ones, far too large for a committed corpus."""
import struct
import sys


def table_checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def square(x0, y0, x1, y1):
    flags = bytes([1, 1, 1, 1])
    pts = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
    xs, ys, px, py = b"", b"", 0, 0
    for x, y in pts:
        xs += struct.pack(">h", x - px)
        ys += struct.pack(">h", y - py)
        px, py = x, y
    return struct.pack(">hhhhhH", 1, x0, y0, x1, y1, 3) + struct.pack(">H", 0) + flags + xs + ys


glyphs = [b"", square(100, 0, 900, 1400), square(50, 0, 950, 1400)]  # .notdef, A, V
glyf, loca = b"", []
for g in glyphs:
    loca.append(len(glyf))
    glyf += g + b"\0" * (-len(g) % 4)
loca.append(len(glyf))
tables = {
    b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0, 2048, 0, 0,
                         0, 0, 1000, 1400, 0, 8, 2, 1, 0),
    b"hhea": struct.pack(">IhhhHhhhhhhhhhhhH", 0x10000, 1600, -400, 0, 1000, 0, 0, 1000, 1, 0, 0,
                         0, 0, 0, 0, 0, 3),
    b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x10000, 3, 4, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0),
    b"hmtx": b"".join(struct.pack(">Hh", 1000, 0) for _ in glyphs),
    b"loca": b"".join(struct.pack(">I", o) for o in loca),
    b"glyf": glyf,
    b"kern": struct.pack(">HHHHHHHHHHh", 0, 1, 0, 20, 1, 1, 6, 0, 0, 1, 2) + struct.pack(">h", -80),
}
# cmap format 4: 'A' -> 1, 'V' -> 2, then the closing segment.
segs = [(0x41, 0x41, 1 - 0x41), (0x56, 0x56, 2 - 0x56), (0xFFFF, 0xFFFF, 1)]
n = len(segs)
sub = struct.pack(">HHHHHHH", 4, 16 + 8 * n, 0, 2 * n, 4, 1, 2 * n - 4)
sub += b"".join(struct.pack(">H", e) for _, e, _ in segs) + b"\0\0"
sub += b"".join(struct.pack(">H", s) for s, _, _ in segs)
sub += b"".join(struct.pack(">h", ((d + 0x8000) % 0x10000) - 0x8000) for _, _, d in segs)
sub += b"\0\0" * n
tables[b"cmap"] = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
tags = sorted(tables)
out = struct.pack(">IHHHH", 0x10000, len(tags), 128, 3, len(tags) * 16 - 128)
offset = 12 + 16 * len(tags)
body = b""
for tag in tags:
    data = tables[tag]
    out += tag + struct.pack(">III", table_checksum(data), offset + len(body), len(data))
    body += data + b"\0" * (-len(data) % 4)
sys.stdout.buffer.write(out + body)
