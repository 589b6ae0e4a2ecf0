"""Rasterises the small SVG subset that make_app_icon.py writes: rectangles
(optionally rounded), circles, and paths of M, H, V, L and Z commands, filled
and stroked with width 1, butt caps and mitred right-angle joins. Each shape's
coverage of a pixel is exact across the pixel and sampled on SUBROWS lines
down it; shapes are painted over each other in document order. Standard
library only, so the icons can be regenerated anywhere."""

import math
import re
import xml.etree.ElementTree as ET

SUBROWS = 16
SVG_NS = "{http://www.w3.org/2000/svg}"


class Region:
    """A set of points in the drawing's units, read one horizontal line at a
    time: spans(y) gives the covered x intervals on that line."""

    def __init__(self, bbox, spans):
        self.bbox = bbox  # x0, y0, x1, y1
        self.spans = spans


def merged(intervals):
    out = []
    for a, b in sorted(i for i in intervals if i[1] > i[0]):
        if out and a <= out[-1][1]:
            out[-1][1] = max(out[-1][1], b)
        else:
            out.append([a, b])
    return out


def union(regions):
    regions = list(regions)
    bbox = (min(r.bbox[0] for r in regions), min(r.bbox[1] for r in regions),
            max(r.bbox[2] for r in regions), max(r.bbox[3] for r in regions))
    return Region(bbox, lambda y: merged(i for r in regions for i in r.spans(y)))


def difference(outer, inner):
    def spans(y):
        out = []
        holes = merged(inner.spans(y))
        for a, b in merged(outer.spans(y)):
            for h0, h1 in holes:
                if h1 <= a or h0 >= b:
                    continue
                if h0 > a:
                    out.append([a, h0])
                a = max(a, h1)
            if b > a:
                out.append([a, b])
        return out

    return Region(outer.bbox, spans)


def rounded_rect(x0, y0, x1, y1, r):
    r = max(0.0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))

    def spans(y):
        if not y0 <= y < y1:
            return []
        dy = max(y0 + r - y, y - (y1 - r), 0.0)
        inset = r - math.sqrt(max(r * r - dy * dy, 0.0)) if dy > 0 else 0.0
        return [[x0 + inset, x1 - inset]]

    return Region((x0, y0, x1, y1), spans)


def disc(cx, cy, r):
    def spans(y):
        d = r * r - (y - cy) ** 2
        if d <= 0:
            return []
        half = math.sqrt(d)
        return [[cx - half, cx + half]]

    return Region((cx - r, cy - r, cx + r, cy + r), spans)


def polygon(points):
    """Even-odd fill of a closed outline."""
    edges = list(zip(points, points[1:] + points[:1]))
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]

    def spans(y):
        cuts = sorted(x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                      for (x0, y0), (x1, y1) in edges if (y0 <= y < y1) or (y1 <= y < y0))
        return [[cuts[i], cuts[i + 1]] for i in range(0, len(cuts) - 1, 2)]

    return Region((min(xs), min(ys), max(xs), max(ys)), spans)


def stroke_polyline(points, half=0.5):
    """A width-1 stroke of horizontal and vertical segments: butt caps at the
    open ends, square (mitred) corners where two segments meet."""
    parts = []
    last = len(points) - 2
    for i, ((xa, ya), (xb, yb)) in enumerate(zip(points, points[1:])):
        if xa != xb and ya != yb:
            raise ValueError("only horizontal and vertical strokes are drawn")
        # Extend the segment by half the width at each end that is a join.
        grow_a = half if i > 0 else 0.0
        grow_b = half if i < last else 0.0
        if ya == yb:
            lo, hi = (xa - grow_a, xb + grow_b) if xb >= xa else (xb - grow_b, xa + grow_a)
            parts.append(rounded_rect(lo, ya - half, hi, ya + half, 0))
        else:
            lo, hi = (ya - grow_a, yb + grow_b) if yb >= ya else (yb - grow_b, ya + grow_a)
            parts.append(rounded_rect(xa - half, lo, xa + half, hi, 0))
    return union(parts)


def subpaths(d):
    """The outlines of a path: lists of points, and whether each is closed."""
    out = []
    x = y = 0.0
    for op, args in re.findall(r"([MHVLZ])([^MHVLZ]*)", d):
        nums = [float(v) for v in re.findall(r"-?[0-9.]+", args)]
        if op == "M":
            x, y = nums[0], nums[1]
            out.append([[(x, y)], False])
        elif op == "H":
            x = nums[0]
            out[-1][0].append((x, y))
        elif op == "V":
            y = nums[0]
            out[-1][0].append((x, y))
        elif op == "L":
            x, y = nums[0], nums[1]
            out[-1][0].append((x, y))
        else:
            out[-1][1] = True
    return out


def shapes_of(element, fill, stroke):
    """The element's fill region and stroke region (either may be None)."""
    tag = element.tag.replace(SVG_NS, "")
    num = lambda name: float(element.get(name, "0"))  # noqa: E731
    fill_region = stroke_region = None
    if tag == "rect":
        x, y, w, h, r = num("x"), num("y"), num("width"), num("height"), num("rx")
        fill_region = rounded_rect(x, y, x + w, y + h, r)
        outer = rounded_rect(x - 0.5, y - 0.5, x + w + 0.5, y + h + 0.5, r + 0.5 if r else 0)
        inner = rounded_rect(x + 0.5, y + 0.5, x + w - 0.5, y + h - 0.5, r - 0.5 if r else 0)
        stroke_region = difference(outer, inner)
    elif tag == "circle":
        cx, cy, r = num("cx"), num("cy"), num("r")
        fill_region = disc(cx, cy, r)
        stroke_region = difference(disc(cx, cy, r + 0.5), disc(cx, cy, r - 0.5))
    elif tag == "path":
        outlines = subpaths(element.get("d"))
        closed = [pts for pts, shut in outlines if shut]
        if closed:
            fill_region = union(polygon(pts) for pts in closed)
        if stroke and any(not shut for _, shut in outlines):
            stroke_region = union(stroke_polyline(pts) for pts, shut in outlines if not shut)
        if stroke and closed:
            raise ValueError("closed outlines are only filled")
    else:
        raise ValueError(f"no rasteriser for <{tag}>")
    return (fill_region if fill else None), (stroke_region if stroke else None)


def paint_list(svg_text):
    """(colour, region) in painting order. Neighbouring fill-only shapes of one
    colour are joined, so that shapes sharing an edge show no seam."""
    root = ET.fromstring(svg_text)
    out = []

    def paint(colour, region, joinable):
        if joinable and out and out[-1][0] == colour and out[-1][2]:
            out[-1] = (colour, union([out[-1][1], region]), True)
        else:
            out.append((colour, region, joinable))

    def walk(node, fill, stroke):
        for child in node:
            tag = child.tag.replace(SVG_NS, "")
            f = child.get("fill", fill)
            s = child.get("stroke", stroke)
            f = None if f == "none" else f
            s = None if s == "none" else s
            if tag == "g":
                walk(child, f, s)
            elif tag != "title":
                fill_region, stroke_region = shapes_of(child, f, s)
                if fill_region:
                    paint(f, fill_region, stroke_region is None)
                if stroke_region:
                    paint(s, stroke_region, False)

    walk(root, "#000000", None)
    return [(colour, region) for colour, region, _ in out]


def coverage(region, scale, size):
    """Per pixel of the region's bounding box: the covered fraction."""
    x0 = max(0, int(math.floor(region.bbox[0] * scale)))
    x1 = min(size, int(math.ceil(region.bbox[2] * scale)))
    y0 = max(0, int(math.floor(region.bbox[1] * scale)))
    y1 = min(size, int(math.ceil(region.bbox[3] * scale)))
    weight = 1.0 / SUBROWS
    for py in range(y0, y1):
        part = [0.0] * (x1 - x0 + 1)  # partly covered pixels
        full = [0.0] * (x1 - x0 + 1)  # differences of whole-pixel runs
        for s in range(SUBROWS):
            y = (py + (s + 0.5) / SUBROWS) / scale
            for a, b in region.spans(y):
                a = min(max(a * scale, x0), x1)
                b = min(max(b * scale, x0), x1)
                if b <= a:
                    continue
                ia, ib = int(a), int(b)
                if ia == ib:
                    part[ia - x0] += (b - a) * weight
                    continue
                part[ia - x0] += (ia + 1 - a) * weight
                full[ia + 1 - x0] += weight
                full[ib - x0] -= weight
                if ib < x1:
                    part[ib - x0] += (b - ib) * weight
        run = 0.0
        for px in range(x0, x1):
            run += full[px - x0]
            c = min(run + part[px - x0], 1.0)
            if c > 0:
                yield px, py, c


def rasterise(svg_text, size):
    """RGBA rows (lists of (r, g, b, a) bytes) of the drawing at size x size."""
    root = ET.fromstring(svg_text)
    view = [float(v) for v in root.get("viewBox").split()]
    scale = size / view[2]
    pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]  # premultiplied
    for colour, region in paint_list(svg_text):
        rgb = [int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)]
        for px, py, c in coverage(region, scale, size):
            p = pixels[py * size + px]
            keep = 1.0 - c
            p[0] = rgb[0] * c + p[0] * keep
            p[1] = rgb[1] * c + p[1] * keep
            p[2] = rgb[2] * c + p[2] * keep
            p[3] = c + p[3] * keep
    rows = []
    for y in range(size):
        row = []
        for r, g, b, a in pixels[y * size:(y + 1) * size]:
            if a <= 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(min(v / a, 1.0) * 255) for v in (r, g, b)) + (round(a * 255),))
        rows.append(row)
    return rows
