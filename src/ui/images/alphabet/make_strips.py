#!/usr/bin/env python3
"""Draws the alphabet index strips, one SVG per size set, as strip-<S>-<G>-<K>.svg beside this script.

The strip does not draw its letters: src/core/components/Alphabet.cpp maps a touch's vertical position onto the
rows of this picture with a fixed rule, anchored at K and at P. So each picture is laid out from the very sizes
the rule uses (the table below is the one in Alphabet.cpp), and a letter is drawn only on pixel rows for which
the rule reports that letter. The letters are a small stroke font of lines and cubic curves, because Qt's SVG
renderer draws text poorly and text would depend on the fonts of the device. Run it again only to redraw."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

SYMBOLS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ#"
INK = "#5b6660"

# One column per DPI class 160, 240, 320; the same numbers as Alphabet.cpp.
SYMBOL_HEIGHT = (6, 11, 12)
V_GAP = (4, 8, 8)
V_GAP_HALF = (2, 4, 4)
BEFORE_K = (98, 192, 196)
BEFORE_P = (150, 292, 300)
TALL_ANDROID = 1.5  # large Android screens take every size half as large again

# The stroke font. Each glyph is a width and a path on a grid one unit high (y down), with absolute M, L and C
# commands only. Every point, control points included, stays within 0..1 vertically, so the drawn letter never
# reaches outside its row.
GLYPHS = {
    "A": (0.72, "M0 1 L0.36 0 L0.72 1 M0.13 0.64 L0.59 0.64"),
    "B": (0.62, "M0 1 L0 0 L0.34 0 C0.5 0 0.58 0.1 0.58 0.24 C0.58 0.38 0.5 0.47 0.34 0.47 L0 0.47 "
                "M0.34 0.47 C0.52 0.47 0.62 0.58 0.62 0.73 C0.62 0.9 0.52 1 0.36 1 L0 1"),
    "C": (0.66, "M0.66 0.18 C0.6 0.06 0.48 0 0.36 0 C0.14 0 0 0.2 0 0.5 C0 0.8 0.14 1 0.36 1 "
                "C0.48 1 0.6 0.94 0.66 0.82"),
    "D": (0.66, "M0 0 L0 1 L0.28 1 C0.52 1 0.66 0.8 0.66 0.5 C0.66 0.2 0.52 0 0.28 0 L0 0"),
    "E": (0.56, "M0.56 0 L0 0 L0 1 L0.56 1 M0 0.48 L0.46 0.48"),
    "F": (0.56, "M0.56 0 L0 0 L0 1 M0 0.48 L0.46 0.48"),
    "G": (0.68, "M0.66 0.18 C0.6 0.06 0.48 0 0.36 0 C0.14 0 0 0.2 0 0.5 C0 0.8 0.14 1 0.36 1 "
                "C0.54 1 0.68 0.9 0.68 0.72 L0.68 0.56 L0.4 0.56"),
    "H": (0.62, "M0 0 L0 1 M0.62 0 L0.62 1 M0 0.48 L0.62 0.48"),
    "I": (0.3, "M0 0 L0.3 0 M0.15 0 L0.15 1 M0 1 L0.3 1"),
    "J": (0.5, "M0.5 0 L0.5 0.72 C0.5 0.9 0.4 1 0.25 1 C0.1 1 0 0.9 0 0.74"),
    "K": (0.62, "M0 0 L0 1 M0.6 0 L0 0.6 M0.2 0.42 L0.62 1"),
    "L": (0.54, "M0 0 L0 1 L0.54 1"),
    "M": (0.8, "M0 1 L0 0 L0.4 0.62 L0.8 0 L0.8 1"),
    "N": (0.64, "M0 1 L0 0 L0.64 1 L0.64 0"),
    "O": (0.74, "M0.37 0 C0.574 0 0.74 0.224 0.74 0.5 C0.74 0.776 0.574 1 0.37 1 "
                "C0.166 1 0 0.776 0 0.5 C0 0.224 0.166 0 0.37 0"),
    "P": (0.6, "M0 1 L0 0 L0.34 0 C0.52 0 0.6 0.12 0.6 0.26 C0.6 0.42 0.5 0.52 0.34 0.52 L0 0.52"),
    "Q": (0.76, "M0.37 0 C0.574 0 0.74 0.224 0.74 0.5 C0.74 0.776 0.574 1 0.37 1 "
                "C0.166 1 0 0.776 0 0.5 C0 0.224 0.166 0 0.37 0 M0.46 0.7 L0.76 1"),
    "R": (0.62, "M0 1 L0 0 L0.34 0 C0.52 0 0.6 0.12 0.6 0.26 C0.6 0.42 0.5 0.52 0.34 0.52 L0 0.52 "
                "M0.3 0.52 L0.62 1"),
    "S": (0.6, "M0.58 0.14 C0.52 0.05 0.42 0 0.3 0 C0.14 0 0.03 0.1 0.03 0.24 C0.03 0.4 0.16 0.45 0.3 0.5 "
               "C0.46 0.55 0.6 0.62 0.6 0.76 C0.6 0.9 0.47 1 0.3 1 C0.16 1 0.05 0.94 0 0.84"),
    "T": (0.64, "M0 0 L0.64 0 M0.32 0 L0.32 1"),
    "U": (0.62, "M0 0 L0 0.68 C0 0.88 0.13 1 0.31 1 C0.49 1 0.62 0.88 0.62 0.68 L0.62 0"),
    "V": (0.68, "M0 0 L0.34 1 L0.68 0"),
    "W": (0.96, "M0 0 L0.22 1 L0.48 0.3 L0.74 1 L0.96 0"),
    "X": (0.62, "M0 0 L0.62 1 M0.62 0 L0 1"),
    "Y": (0.64, "M0 0 L0.32 0.5 L0.64 0 M0.32 0.5 L0.32 1"),
    "Z": (0.62, "M0 0 L0.6 0 L0 1 L0.62 1"),
    "#": (0.7, "M0.28 0.04 L0.2 0.96 M0.52 0.04 L0.44 0.96 M0.04 0.33 L0.7 0.33 M0 0.67 L0.66 0.67"),
}


def size_sets():
    """Every (S, G, g, K, P) a strip can be made with: each DPI class, plain and on a large Android screen."""
    for factor in (1, TALL_ANDROID):
        for col in range(3):
            yield tuple(int(t[col] * factor) for t in (SYMBOL_HEIGHT, V_GAP, V_GAP_HALF, BEFORE_K, BEFORE_P))


def strip_width(s):
    return (9 * s + 2) // 4  # 2.25 symbol heights, rounded; Alphabet.cpp uses the same sum


def strip_height(s, G, g, P):
    # The rule gives "#" only the pixels below h - S - g, one fewer than a row with its half gap, so "#" sits
    # one pixel lower than its even spacing would put it and the strip ends g - 1 below it.
    return P + 11 * (s + G) + s + g


def row_tops(s, G, g, K, P):
    """The top of each symbol's row. A to J follow A at the half gap, K to O follow K, P to Z follow P, each
    S + G below the one before, which is where the rule's steps put their boundaries."""
    tops = [g + i * (s + G) for i in range(10)]
    tops += [K + i * (s + G) for i in range(5)]
    tops += [P + i * (s + G) for i in range(11)]
    tops.append(P + 10 * (s + G) + s + G + 1)
    return tops


def num(v):
    text = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def glyph_path(symbol, cx, top, s, stroke):
    width, path = GLYPHS[symbol]
    # Round caps and joins reach half the stroke beyond the path, so the path keeps that much inside the row.
    scale = s - stroke
    left = cx - width * scale / 2
    y0 = top + stroke / 2
    out, xy = [], []
    for token in path.split():
        if token[0].isalpha():
            out.append(token[0])
            token = token[1:]
        xy.append(float(token))
        if len(xy) == 2:
            out.append(f"{num(left + xy[0] * scale)} {num(y0 + xy[1] * scale)}")
            xy = []
    return " ".join(out).replace("M ", "M").replace("L ", "L").replace("C ", "C")


def strip_svg(s, G, g, K, P):
    w, h = strip_width(s), strip_height(s, G, g, P)
    stroke = round(max(1.0, s * 0.18), 2)
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f"<!-- Written by make_strips.py: symbol height {s}, gap {G}, half gap {g}, K at {K}, P at {P}. -->",
        f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="{w}" height="{h}" '
        f'viewBox="0 0 {w} {h}">',
        f'  <g fill="none" stroke="{INK}" stroke-width="{num(stroke)}" stroke-linecap="round" '
        'stroke-linejoin="round">',
    ]
    for symbol, top in zip(SYMBOLS, row_tops(s, G, g, K, P)):
        name = "hash" if symbol == "#" else symbol
        lines.append(f'    <path id="letter-{name}" d="{glyph_path(symbol, w / 2, top, s, stroke)}"/>')
    lines += ["  </g>", "</svg>", ""]
    return "\n".join(lines)


def main():
    for s, G, g, K, P in size_sets():
        with open(os.path.join(HERE, f"strip-{s}-{G}-{K}.svg"), "w", newline="\n") as f:
            f.write(strip_svg(s, G, g, K, P))


if __name__ == "__main__":
    main()
