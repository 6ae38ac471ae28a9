#!/usr/bin/python3
"""Measures the frame of every page of a PDF file: the box of the thick outer lines and the left
edge of the strip of additional columns to their left, in mm from the paper's edges.

    /usr/bin/python3 testsupport/measure_frames.py FILE.pdf [--json]

Reads the page's drawing with PyMuPDF (Debian's python3-fitz). Lines come as stroked segments
(our export) or as thin filled rectangles (LibreOffice's export); both count. A line is thick when
it is at least three quarters as wide as the widest line of the page.

- The frame's left and right edges are the thick vertical lines that run (nearly) the whole
  height of the frame; the strip's lines are as thick but shorter, and they stand left of it.
- The frame's top and bottom are the highest and lowest thick horizontal lines that run from its
  left edge to its right edge.
- The strip's left edge is the leftmost thick vertical line left of the frame; none when the page
  has no strip.

Prints one line per page, or with --json a list of objects (page, paper_w, paper_h, left, top,
right, bottom, width, height, strip; null where a page has no frame or no strip).
"""

import json
import sys

import fitz  # PyMuPDF

MM = 25.4 / 72.0
AXIS_TOLERANCE = 0.35  # pt: lines this close to one coordinate are one line
JOIN_GAP = 1.5  # pt: collinear pieces this close are one line


def segments(page):
    """Horizontal and vertical pieces of line: (coordinate, start, end, thickness)."""
    horizontal, vertical = [], []

    def add_line(p, q, width):
        if abs(p.y - q.y) < 0.1:
            horizontal.append((p.y, min(p.x, q.x), max(p.x, q.x), width))
        elif abs(p.x - q.x) < 0.1:
            vertical.append((p.x, min(p.y, q.y), max(p.y, q.y), width))

    def add_filled(r):
        if r.height < 3 and r.width > 3 * r.height:
            horizontal.append(((r.y0 + r.y1) / 2, r.x0, r.x1, r.height))
        elif r.width < 3 and r.height > 3 * r.width:
            vertical.append(((r.x0 + r.x1) / 2, r.y0, r.y1, r.width))

    for path in page.get_drawings():
        kind = path.get("type") or ""
        if "s" in kind:
            width = path.get("width") or 0
            for item in path["items"]:
                if item[0] == "l":
                    add_line(item[1], item[2], width)
                elif item[0] == "re":
                    r = item[1]
                    for p, q in ((r.tl, r.tr), (r.bl, r.br), (r.tl, r.bl), (r.tr, r.br)):
                        add_line(p, q, width)
        elif "f" in kind:
            rects = [item[1] for item in path["items"] if item[0] == "re"]
            if rects:
                for r in rects:
                    add_filled(r)
            else:
                add_filled(path["rect"])
    return horizontal, vertical


def joined(pieces):
    """Collinear pieces that touch or overlap, joined into lines."""
    lines = []
    for coord, start, end, width in sorted(pieces, key=lambda s: (round(s[0] / AXIS_TOLERANCE), s[1])):
        last = lines[-1] if lines else None
        if last and abs(last[0] - coord) <= AXIS_TOLERANCE and start <= last[2] + JOIN_GAP:
            last[2] = max(last[2], end)
            last[3] = max(last[3], width)
        else:
            lines.append([coord, start, end, width])
    return lines


def measure(page):
    horizontal, vertical = segments(page)
    widest = max([s[3] for s in horizontal + vertical] or [0])
    result = {"paper_w": page.rect.width * MM, "paper_h": page.rect.height * MM}
    keys = ("left", "top", "right", "bottom", "width", "height", "strip")
    result.update({k: None for k in keys})
    if widest <= 0:
        return result
    thick = lambda s: s[3] >= 0.75 * widest
    hlines = joined([s for s in horizontal if thick(s)])
    vlines = joined([s for s in vertical if thick(s)])
    if not hlines or not vlines:
        return result
    longest = max(v[2] - v[1] for v in vlines)
    edges = [v for v in vlines if v[2] - v[1] >= 0.85 * longest]
    left, right = min(v[0] for v in edges), max(v[0] for v in edges)
    if right - left < 50 / MM:
        return result
    across = [h for h in hlines if h[1] <= left + 2 and h[2] >= right - 2]
    if not across:
        return result
    top, bottom = min(h[0] for h in across), max(h[0] for h in across)
    strip = [v[0] for v in vlines if v[0] < left - 1]
    w, h = page.rect.width, page.rect.height
    result.update({
        "left": left * MM,
        "top": top * MM,
        "right": (w - right) * MM,
        "bottom": (h - bottom) * MM,
        "width": (right - left) * MM,
        "height": (bottom - top) * MM,
        "strip": min(strip) * MM if strip else None,
    })
    return result


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    if len(args) != 1:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    pages = []
    with fitz.open(args[0]) as doc:
        for number, page in enumerate(doc, start=1):
            pages.append(dict(page=number, **measure(page)))
    if "--json" in argv:
        print(json.dumps(pages, indent=1))
        return 0
    fmt = lambda v: "-" if v is None else f"{v:.1f}"
    for p in pages:
        print(f"page {p['page']}: left {fmt(p['left'])} top {fmt(p['top'])} right {fmt(p['right'])} "
              f"bottom {fmt(p['bottom'])}  {fmt(p['width'])} x {fmt(p['height'])}  strip {fmt(p['strip'])}"
              f"  (mm; paper {fmt(p['paper_w'])} x {fmt(p['paper_h'])})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
