"""PNG bytes of a cairo picture that depend on the picture alone, with no text, time or gamma
chunks. Pictures with alpha become indexed PNGs (a palette of at most 256 colours with their
alpha; more colours are reduced by median cut, ties broken by the colour value). Opaque pictures
"""
import array
import heapq
import struct
import sys
import zlib
from collections import Counter

import cairo

SIGNATURE = b"\x89PNG\r\n\x1a\n"
MAX_COLOURS = 256


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def _channels(pixel):
    """Premultiplied (r, g, b, a) of one of cairo's native 32-bit pixels (0xAARRGGBB)."""
    return ((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF, (pixel >> 24) & 0xFF)


def _box(items):
    """A box of colours, each (r, g, b, a, count, pixel), with the channel it would be split along
    and how much a split gains (that channel's range weighted by the pixels in the box)."""
    if len(items) < 2:
        return (items, 0, 0.0)
    columns = list(zip(*items))
    ranges = [max(columns[k]) - min(columns[k]) for k in range(4)]
    axis = max(range(4), key=lambda k: (ranges[k], -k))
    return (items, axis, ranges[axis] * (sum(columns[4]) ** 0.5))


def _median_cut(counts):
    """Up to MAX_COLOURS boxes of colours; returns (palette entries as premultiplied tuples, map
    from pixel value to palette index)."""
    colours = [_channels(p) + (n, p) for p, n in sorted(counts.items())]
    # A heap of boxes by gain; the sequence number keeps equal gains in a fixed order.
    heap = [(-_box(colours)[2], 0, _box(colours))]
    done = []
    seq = 1
    while heap and len(heap) + len(done) < MAX_COLOURS:
        _, _, (items, axis, score) = heapq.heappop(heap)
        if score <= 0:
            done.append((items, axis, score))
            continue
        items = sorted(items, key=lambda c: (c[axis], c[5]))
        half = sum(c[4] for c in items) / 2.0
        run = 0
        cut = 1
        for j, c in enumerate(items):
            run += c[4]
            if run >= half:
                cut = min(max(1, j + 1), len(items) - 1)
                break
        for part in (_box(items[:cut]), _box(items[cut:])):
            heapq.heappush(heap, (-part[2], seq, part))
            seq += 1
    boxes = done + [box for _, _, box in sorted(heap, key=lambda e: e[1])]
    entries = []
    index = {}
    for i, (items, _, _) in enumerate(boxes):
        total = sum(c[4] for c in items)
        entries.append(tuple(int(round(sum(c[k] * c[4] for c in items) / total)) for k in range(4)))
        for c in items:
            index[c[5]] = i
    return entries, index


def _rows_minus_above(rows):
    """Each row minus the row above, byte by byte modulo 256 (the PNG "Up" filter), worked out on
    whole rows at once as big integers: per byte, (a | 0x80) - (b & 0x7F) never borrows across
    bytes, and the top bit is then put right."""
    if not rows:
        return []
    n = len(rows[0])
    high = int.from_bytes(b"\x80" * n, "big")
    low = int.from_bytes(b"\x7f" * n, "big")
    out = [rows[0]]
    prev = int.from_bytes(rows[0], "big")
    for row in rows[1:]:
        cur = int.from_bytes(row, "big")
        diff = ((cur | high) - (prev & low)) ^ ((cur ^ prev ^ high) & high)
        out.append(diff.to_bytes(n, "big"))
        prev = cur
    return out


def encode(surface):
    w, h = surface.get_width(), surface.get_height()
    stride = surface.get_stride()
    data = bytes(surface.get_data())
    pixels = array.array("I")
    for y in range(h):
        pixels.frombytes(data[y * stride:y * stride + w * 4])
    if sys.byteorder != "little":
        pixels.byteswap()
    if surface.get_format() == cairo.FORMAT_RGB24:
        pixels = array.array("I", (p | 0xFF000000 for p in pixels))
    counts = Counter(pixels)
    if len(counts) <= MAX_COLOURS:
        order = sorted(counts)
        entries = [_channels(p) for p in order]
        index = {p: i for i, p in enumerate(order)}
    else:
        entries, index = _median_cut(counts)
    # Translucent entries first, so the alpha chunk stops where the opaque ones begin; then by
    # brightness, so that neighbouring pixels of a gradient get neighbouring indices.
    order = sorted(range(len(entries)),
                   key=lambda i: (entries[i][3] == 255, entries[i][3], sum(entries[i][:3]), entries[i]))
    remap = {old: new for new, old in enumerate(order)}
    entries = [entries[i] for i in order]
    index = {p: remap[i] for p, i in index.items()}
    # The palette holds straight (not premultiplied) colours.
    plte = bytearray()
    trns = bytearray()
    for r, g, b, a in entries:
        if a:
            r, g, b = (min(255, (v * 255 + a // 2) // a) for v in (r, g, b))
        plte += bytes((r, g, b))
        trns.append(a)
    while trns and trns[-1] == 255:
        trns.pop()
    indices = bytes(map(index.__getitem__, pixels))
    rows = [indices[y * w:(y + 1) * w] for y in range(h)]
    plain = bytearray()
    for row in rows:
        plain.append(0)
        plain += row
    up = bytearray()
    for y, row in enumerate(_rows_minus_above(rows)):
        up.append(0 if y == 0 else 2)
        up += row
    # Whichever stores smaller (a quick trial decides): rows as they are, or each as its
    # difference to the row above.
    best = min((bytes(plain), bytes(up)), key=lambda raw: len(zlib.compress(raw, 1)))
    packed = zlib.compress(best, 9)
    out = bytearray(SIGNATURE)
    out += _chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0))
    out += _chunk(b"PLTE", bytes(plte))
    if trns:
        out += _chunk(b"tRNS", bytes(trns))
    out += _chunk(b"IDAT", packed)
    out += _chunk(b"IEND", b"")
    return bytes(out)
