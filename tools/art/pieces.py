"""Pieces the sprite families share: rank and element colours from the tables, round and shield
badges, panels, rank stars and the hexagon pattern, and the control-state suffix of a name."""
import math
import re

import palette
from paint import (alpha, circle, darken, fill_stroke, gloss, lighten, linear, radial, regular_polygon, rgb,
                   rounded_rect, set_colour, shield, soft_shade, star)


STATE_SUFFIX = re.compile(r"^(.*?)[_ ](pressed|disabled|highlighted|selected|hover|off)$")


def state_of(name):
    m = STATE_SUFFIX.match(name)
    return (m.group(1), m.group(2)) if m else (name, "normal")


def rank_colour(tables, rank_id):
    row = tables["ranks"].get(rank_id)
    if row and isinstance(row.get("c"), str) and row["c"].startswith("#"):
        return rgb(row["c"])
    return palette.RANK_DEFAULTS.get(rank_id, palette.RANK_NEUTRAL)


def rank_id_for_word(tables, word):
    for rid, row in tables["ranks"].items():
        n = str(row.get("n", "")).lower()
        if n == word or (len(word) == 1 and n.startswith(word)):
            return rid
    return None


def family_element(tables, header_id, name_text=""):
    """(colour, glyph) of a Torqa family: the palette's element for it, else the element its name's
    words point at, else a colour of its own."""
    key = palette.FAMILY_ELEMENTS.get(header_id)
    if not key:
        header = tables["torqa_headers"].get(header_id, {})
        key = palette.element_for_words(str(header.get("n", "")) + " " + name_text)
    if key:
        return palette.element(key)
    return palette.fallback_colour(header_id or name_text), "orbit"


def rank_pips(ctx, cx, cy, count, colour, r):
    gap = r * 2.6
    x0 = cx - gap * (count - 1) / 2
    for i in range(count):
        star(ctx, x0 + i * gap, cy, r * 1.25, r * 0.55)
        fill_stroke(ctx, colour, darken(colour, 0.55), max(1.0, r * 0.3))


def badge_round(ctx, w, h, ground, ring, inset=0.06):
    """A round icon ground: soft shade, a ring in `ring` and a domed disc in `ground`."""
    cx, cy, r = w / 2, h / 2, min(w, h) * (0.5 - inset)
    soft_shade(ctx, lambda c: circle(c, cx, cy, r), r * 0.08, strength=0.35, dy=r * 0.05)
    circle(ctx, cx, cy, r)
    ctx.set_source(linear(0, cy - r, 0, cy + r, [(0, lighten(ring, 0.35)), (0.5, ring), (1, darken(ring, 0.35))]))
    ctx.fill()
    circle(ctx, cx, cy, r * 0.84)
    ctx.set_source(radial(cx, cy, r * 0.05, r * 0.84, [(0, lighten(ground, 0.25)), (0.7, ground), (1, darken(ground, 0.45))],
                          fx=cx - r * 0.25, fy=cy - r * 0.3))
    ctx.fill()
    gloss(ctx, lambda c: circle(c, cx, cy, r * 0.84), cx - r, cy - r, 2 * r, 2 * r, 0.22)
    return cx, cy, r


def badge_shield(ctx, w, h, ground, ring):
    x, y, sw, sh = w * 0.1, h * 0.07, w * 0.8, h * 0.86
    soft_shade(ctx, lambda c: shield(c, x, y, sw, sh), w * 0.04, strength=0.35, dy=h * 0.025)
    shield(ctx, x, y, sw, sh)
    ctx.set_source(linear(0, y, 0, y + sh, [(0, lighten(ring, 0.35)), (0.5, ring), (1, darken(ring, 0.4))]))
    ctx.fill()
    ix, iy, iw, ih = x + sw * 0.08, y + sh * 0.07, sw * 0.84, sh * 0.84
    shield(ctx, ix, iy, iw, ih)
    ctx.set_source(radial(w / 2, h * 0.42, w * 0.05, w * 0.45, [(0, lighten(ground, 0.25)), (0.75, ground), (1, darken(ground, 0.45))]))
    ctx.fill()
    gloss(ctx, lambda c: shield(c, ix, iy, iw, ih), ix, iy, iw, ih, 0.2)
    return w / 2, h * 0.45, w * 0.4


def panel_shape(ctx, w, h, radius, top, bottom, edge, pad, state="normal", lip=0.0):
    """A rounded panel filling the sprite less `pad`: soft shade, a vertical gradient, a soft edge and
    a light line along the top. `lip` darkens a band along the bottom (a button's depth)."""
    x, y, pw, ph = pad, pad, w - 2 * pad, h - 2 * pad - lip
    shape = lambda c: rounded_rect(c, x, y, pw, ph + lip, radius)
    soft_shade(ctx, shape, pad * 0.9, strength=0.4, dy=pad * 0.3, steps=6)
    if lip > 0:
        rounded_rect(ctx, x, y + lip, pw, ph, radius)
        set_colour(ctx, darken(bottom, 0.45))
        ctx.fill()
    rounded_rect(ctx, x, y, pw, ph, radius)
    ctx.set_source(linear(0, y, 0, y + ph, [(0, top), (1, bottom)]))
    ctx.fill_preserve()
    ctx.set_source(linear(0, y, 0, y + ph, [(0, alpha(lighten(edge, 0.25), 0.95)), (1, alpha(darken(edge, 0.2), 0.8))]))
    ctx.set_line_width(max(1.5, min(w, h) * 0.025))
    ctx.stroke()
    # The light along the top edge.
    ctx.save()
    rounded_rect(ctx, x, y, pw, ph, radius)
    ctx.clip()
    inset = max(1.5, radius * 0.18)
    rounded_rect(ctx, x + inset, y + inset, pw - 2 * inset, ph - 2 * inset, max(0, radius - inset))
    ctx.set_source(linear(0, y, 0, y + min(ph, radius * 2.2), [(0, (1, 1, 1, 0.28)), (1, (1, 1, 1, 0))]))
    ctx.set_line_width(max(1.0, radius * 0.12))
    ctx.stroke()
    ctx.restore()


def pattern_hex(ctx, x0, y0, w, h, cell, colour, width=1.0):
    dx = cell * 1.5
    dy = cell * math.sqrt(3)
    cols = int(w / dx) + 3
    rows = int(h / dy) + 3
    for i in range(-1, cols):
        for j in range(-1, rows):
            cx = x0 + i * dx
            cy = y0 + j * dy + (dy / 2 if i % 2 else 0)
            regular_polygon(ctx, cx, cy, cell * 0.98, 6, 0)
    set_colour(ctx, colour)
    ctx.set_line_width(width)
    ctx.stroke()
