#!/usr/bin/env python3
"""Draws the application icon, a closed PID loop: the set point enters a
summing junction, the error goes through the PID block, and the output is fed
back to the junction's minus input. Writes, from one set of drawing steps:

  app_icon.cpp        icon group IDI_APP, 32x32 and 16x16, 16 colours
  app_icon_32.png     the same images as indexed PNG files for the desktop
  app_icon_16.png
  app_icon.ico        the same two images as a Windows icon file, 16 colours
                      with a transparency mask, for the executable's icon
                      resource (app_icon.rc)
  app_icon.svg        a scalable drawing of the same loop for the desktop
  app_icon_48.png     the scalable drawing rasterised, with smooth edges, at
  app_icon_64.png     the theme's larger application icon sizes
  app_icon_128.png
  app_icon_256.png

Run from this folder; needs only the Python standard library."""

import struct
import sys
import zlib

sys.dont_write_bytecode = True  # no cache files beside the committed icons
import svg_raster  # noqa: E402

LARGE_SIZES = (48, 64, 128, 256)

# The 16 standard colours; a pixel is the palette index as one hex digit,
# '.' is transparent.
PALETTE = [
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
]
BLACK, NAVY, GRAY, SILVER, RED, BLUE, YELLOW, WHITE, TEAL = "0", "4", "8", "7", "9", "c", "b", "f", "6"
CLEAR = "."

# 3x5 letters for the block's label.
GLYPHS = {
    "P": ["###", "#.#", "###", "#..", "#.."],
    "I": ["###", ".#.", ".#.", ".#.", "###"],
    "D": ["##.", "#.#", "#.#", "#.#", "##."],
}


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [[CLEAR] * size for _ in range(size)]

    def dot(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def hline(self, x0, x1, y, c):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.dot(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.dot(x, y, c)

    def box(self, x0, y0, x1, y1, edge, fill):
        for y in range(y0, y1 + 1):
            self.hline(x0, x1, y, fill)
        self.hline(x0, x1, y0, edge)
        self.hline(x0, x1, y1, edge)
        self.vline(x0, y0, y1, edge)
        self.vline(x1, y0, y1, edge)

    def rounded_tile(self, inset, edge, fill):
        lo, hi = inset, self.size - 1 - inset
        self.box(lo, lo, hi, hi, edge, fill)
        for x, y in ((lo, lo), (hi, lo), (lo, hi), (hi, hi)):
            self.dot(x, y, CLEAR)
        for x, y in ((lo + 1, lo + 1), (hi - 1, lo + 1), (lo + 1, hi - 1), (hi - 1, hi - 1)):
            self.dot(x, y, edge)

    def disc(self, cx, cy, r, edge, fill):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if d <= r * r + r:
                    self.dot(x, y, edge if d > (r - 1) * (r - 1) + (r - 1) else fill)

    def arrow_right(self, x, y, c, length):
        for i in range(length):
            self.vline(x - i, y - i, y + i, c)

    def arrow_up(self, x, y, c, length):
        for i in range(length):
            self.hline(x - i, x + i, y + i, c)

    def text(self, x, y, word, c, scale=1):
        for glyph in word:
            for dy, row in enumerate(GLYPHS[glyph]):
                for dx, mark in enumerate(row):
                    if mark == "#":
                        self.box(x + dx * scale, y + dy * scale,
                                 x + dx * scale + scale - 1, y + dy * scale + scale - 1, c, c)
            x += (len(GLYPHS[glyph][0]) + 1) * scale

    def rows(self):
        return ["".join(r) for r in self.px]


def draw32():
    c = Canvas(32)
    c.rounded_tile(0, GRAY, WHITE)
    c.box(3, 2, 28, 15, NAVY, BLUE)
    c.text(5, 4, "PID", YELLOW, scale=2)
    # The set point enters the junction, whose error goes up into the block.
    c.hline(1, 2, 23, BLACK)
    c.arrow_right(3, 23, BLACK, 2)
    c.disc(8, 23, 4, BLACK, WHITE)
    c.hline(6, 10, 23, RED)
    c.vline(8, 21, 25, RED)
    c.vline(8, 17, 18, BLACK)
    c.arrow_up(8, 16, BLACK, 2)
    c.hline(1, 3, 18, RED)  # plus at the set point's input
    c.vline(2, 17, 19, RED)
    # The output leaves to the right and is fed back to the minus input.
    c.vline(23, 16, 23, BLACK)
    c.hline(23, 28, 23, BLACK)
    c.arrow_right(30, 23, BLACK, 2)
    c.box(24, 22, 25, 23, BLACK, BLACK)
    c.vline(25, 23, 29, BLACK)
    c.hline(8, 25, 29, BLACK)
    c.arrow_up(8, 28, BLACK, 2)
    c.hline(1, 3, 28, RED)  # minus at the fed-back input
    return c.rows()


def draw16():
    c = Canvas(16)
    c.rounded_tile(0, GRAY, WHITE)
    c.box(1, 1, 13, 7, NAVY, BLUE)
    c.text(2, 2, "PID", YELLOW)
    c.disc(4, 11, 2, BLACK, WHITE)
    c.dot(4, 11, RED)
    c.dot(4, 8, BLACK)
    c.vline(10, 8, 11, BLACK)
    c.hline(10, 14, 11, BLACK)
    c.vline(12, 11, 14, BLACK)
    c.hline(4, 12, 14, BLACK)
    c.vline(4, 13, 14, BLACK)
    return c.rows()


def emit_rows(name, rows):
    body = "\n".join(f'    "{r}",' for r in rows)
    return f"const char* const {name}[] = {{\n{body}\n}};\n"


def write_cpp(rows32, rows16):
    lines = [
        "// Generated by make_app_icon.py: the application icon, a closed PID loop.",
        '#include "icon_image.h"',
        '#include "resource_ids.h"',
        "",
        "namespace {",
        "",
        emit_rows("kRows32", rows32),
        emit_rows("kRows16", rows16),
        "const IconImage kAppImages[] = {{32, 32, kRows32}, {16, 16, kRows16}};",
        "const IconGroup kGroups[] = {{IDI_APP, kAppImages, 2}};",
        "",
        "}  // namespace",
        "",
        "const IconGroup* FindIconGroup(int id) {",
        "  for (const IconGroup& group : kGroups) {",
        "    if (group.id == id) return &group;",
        "  }",
        "  return nullptr;",
        "}",
        "",
    ]
    with open("app_icon.cpp", "w") as f:
        f.write("\n".join(lines))


def ico_image(rows):
    """One image of an icon file: a 4-bit BMP of the 16 colours, twice the
    height in its header (colours, then mask), then the transparency mask,
    one bit a pixel, set where '.' is; both bottom row first, rows padded to
    four bytes."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in PALETTE)
    colours = bytearray()
    mask = bytearray()
    for r in reversed(rows):
        line = bytearray()
        for x in range(0, size, 2):
            pair = [0 if p == CLEAR else int(p, 16) for p in r[x:x + 2]]
            line.append(pair[0] << 4 | pair[1])
        colours += line + bytes(-len(line) % 4)
        bits = bytearray()
        for x in range(0, size, 8):
            byte = 0
            for i, p in enumerate(r[x:x + 8]):
                if p == CLEAR:
                    byte |= 0x80 >> i
            bits.append(byte)
        mask += bits + bytes(-len(bits) % 4)
    return header + palette + bytes(colours) + bytes(mask)


def write_ico(path, images):
    """An icon file holding the images in the given order."""
    data = [ico_image(rows) for rows in images]
    out = struct.pack("<HHH", 0, 1, len(data))
    offset = 6 + 16 * len(data)
    for rows, image in zip(images, data):
        out += struct.pack("<BBBBHHII", len(rows), len(rows), 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    with open(path, "wb") as f:
        f.write(out + b"".join(data))


def png_chunk(kind, data):
    chunk = kind + data
    return struct.pack(">I", len(data)) + chunk + struct.pack(">I", zlib.crc32(chunk) & 0xFFFFFFFF)


def write_png(path, rows):
    """A 4-bit indexed PNG with the 16 colours plus one transparent entry is
    not possible in 4 bits (17 entries), so transparency takes the unused
    olive slot's place only where '.' appears."""
    size = len(rows)
    used = {p for r in rows for p in r if p != CLEAR}
    spare = next(i for i in range(16) if format(i, "x") not in used)
    palette = list(PALETTE)
    palette[spare] = 0x000000
    index = {format(i, "x"): i for i in range(16)}
    index[CLEAR] = spare
    raw = bytearray()
    for r in rows:
        raw.append(0)
        for x in range(0, size, 2):
            raw.append(index[r[x]] << 4 | index[r[x + 1]])
    plte = b"".join(struct.pack(">I", c)[1:] for c in palette)
    trns = bytes(0 if i == spare else 255 for i in range(spare + 1))
    png = b"\x89PNG\r\n\x1a\n"
    png += png_chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0))
    png += png_chunk(b"PLTE", plte)
    png += png_chunk(b"tRNS", trns)
    png += png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += png_chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_png_rgba(path, rows):
    """An 8-bit RGBA PNG, each row filtered by its left neighbour."""
    size = len(rows)
    raw = bytearray()
    for r in rows:
        raw.append(1)
        left = (0, 0, 0, 0)
        for px in r:
            raw.extend((v - l) & 0xFF for v, l in zip(px, left))
            left = px
    png = b"\x89PNG\r\n\x1a\n"
    png += png_chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += png_chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def hexcolour(index):
    return "#%06X" % PALETTE[int(index, 16)]


def svg_letters(x, y, word, scale):
    """The label as the same blocks the 32-pixel image uses."""
    rects = []
    for glyph in word:
        for dy, row in enumerate(GLYPHS[glyph]):
            for dx, mark in enumerate(row):
                if mark == "#":
                    rects.append(f'<rect x="{x + dx * scale}" y="{y + dy * scale}" '
                                 f'width="{scale}" height="{scale}"/>')
        x += (len(GLYPHS[glyph][0]) + 1) * scale
    return "\n    ".join(rects)


def svg_text():
    """The 32-pixel drawing as vectors on a 32-unit grid, strokes on pixel
    centres, so that the scalable icon matches the small ones."""
    k, r, n, b, y, g, w = (hexcolour(i) for i in (BLACK, RED, NAVY, BLUE, YELLOW, GRAY, WHITE))
    svg = f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 32 32">
  <title>A closed PID loop</title>
  <rect x="0.5" y="0.5" width="31" height="31" rx="2" fill="{w}" stroke="{g}"/>
  <rect x="3.5" y="2.5" width="25" height="13" fill="{b}" stroke="{n}"/>
  <g fill="{y}">
    {svg_letters(5, 4, "PID", 2)}
  </g>
  <g fill="none" stroke="{k}">
    <path d="M1 23.5H3"/>
    <path d="M8.5 19V17.5"/>
    <path d="M23.5 16V23.5H29.5"/>
    <path d="M25.5 23.5V29.5H8.5V29"/>
    <circle cx="8.5" cy="23.5" r="4" fill="{w}"/>
  </g>
  <g fill="{k}">
    <path d="M2 21.5L4.5 23.5L2 25.5Z"/>
    <path d="M6.5 18.5L8.5 16L10.5 18.5Z"/>
    <path d="M29 21.5L31.2 23.5L29 25.5Z"/>
    <path d="M6.5 30L8.5 27.6L10.5 30Z"/>
    <rect x="24" y="22" width="2" height="2"/>
  </g>
  <g fill="none" stroke="{r}">
    <path d="M6 23.5H11M8.5 21V26"/>
    <path d="M1 18.5H4M2.5 17V20"/>
    <path d="M1 28.5H4"/>
  </g>
</svg>
"""
    return svg


if __name__ == "__main__":
    rows32, rows16 = draw32(), draw16()
    write_cpp(rows32, rows16)
    write_png("app_icon_32.png", rows32)
    write_png("app_icon_16.png", rows16)
    write_ico("app_icon.ico", [rows32, rows16])
    svg = svg_text()
    with open("app_icon.svg", "w") as f:
        f.write(svg)
    for size in LARGE_SIZES:
        write_png_rgba(f"app_icon_{size}.png", svg_raster.rasterise(svg, size))
