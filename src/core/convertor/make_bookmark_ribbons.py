#!/usr/bin/env python3
"""Draws the reading page's bookmark ribbons (20x28 for DPI class 160, 39x55 for 240 and 320) as PNG files in
assets/images/ and writes their bytes, Base64-encoded, into BookmarkRibbons.cpp beside this script.
The core may not use QtGui, so the pictures are made once here and embedded. Run it again only to redraw."""
import base64, os, struct, zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))


def ribbon(w, h):
    notch = round(h * 0.25)          # depth of the V cut at the bottom
    edge = max(1, round(w / 10))     # darker rim on the sides
    body, rim = (196, 30, 45), (140, 16, 28)
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            # The V: from the bottom corners up to the middle, `notch` pixels high.
            cx = abs((x + 0.5) - w / 2) / (w / 2)   # 0 in the middle, 1 at the sides
            cut = h - notch * (1 - cx)
            if y + 0.5 > cut:
                row += bytes((0, 0, 0, 0))
                continue
            r, g, b = rim if (x < edge or x >= w - edge) else body
            shade = 1.0 - 0.25 * (y / h)             # a little darker towards the tail
            row += bytes((int(r * shade), int(g * shade), int(b * shade), 255))
        rows.append(bytes(row))
    return rows


def png(w, h, rows):
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    pictures = {}
    for name, (w, h) in {"small": (20, 28), "large": (39, 55)}.items():
        data = png(w, h, ribbon(w, h))
        with open(os.path.join(ROOT, "assets", "images", f"bookmark_ribbon_{w}x{h}.png"), "wb") as f:
            f.write(data)
        pictures[name] = base64.b64encode(data).decode("ascii")
    with open(os.path.join(HERE, "BookmarkRibbons.cpp"), "w") as f:
        f.write("// Written by make_bookmark_ribbons.py; the same pictures are in assets/images/.\n")
        f.write('#include "convertor/ReadingPage.h"\n\nnamespace bl {\n\n')
        f.write(f'const char* const ReadingPage::RIBBON_20x28_BASE64 =\n    "{pictures["small"]}";\n\n')
        f.write(f'const char* const ReadingPage::RIBBON_39x55_BASE64 =\n    "{pictures["large"]}";\n\n')
        f.write("} // namespace bl\n")


if __name__ == "__main__":
    main()
