"""The interface's pictures: frames, panels, buttons and their states, fields, bars and tracks,
knobs, lights, check marks, tiles, spinner frames, menu icons and the neutral tile."""
import math
import re

import cairo

import glyphs
import palette
from palette import UI
from paint import (alpha, circle, darken, greyed, lighten, linear, luminance, mix, radial, regular_polygon, rgb,
                   rounded_rect, set_colour, soft_shade, text_centered)
from pieces import badge_round, panel_shape, rank_colour, rank_id_for_word, state_of


ICON_WORDS = [
    ("energy", "bolt", rgb("#FFD23F")),
    ("crystal", "crystal", rgb("#58D3F7")),
    ("gem", "crystal", rgb("#58D3F7")),
    ("bit", "coin", rgb("#F7B733")),
    ("coin", "coin", rgb("#F7B733")),
    ("mail", "mail", rgb("#EEF2FA")),
    ("friend", "friends", rgb("#7FD67F")),
    ("social", "friends", rgb("#7FD67F")),
    ("setting", "gear", rgb("#C9D1E0")),
    ("option", "gear", rgb("#C9D1E0")),
    ("shop", "bag", rgb("#FF8A5B")),
    ("store", "bag", rgb("#FF8A5B")),
    ("back", "back", rgb("#EEF2FA")),
    ("close", "close", rgb("#FFFFFF")),
    ("add", "add", rgb("#FFFFFF")),
    ("plus", "add", rgb("#FFFFFF")),
    ("daily", "calendar", rgb("#FF6F91")),
    ("achievement", "trophy", rgb("#FFC857")),
    ("trophy", "trophy", rgb("#FFC857")),
]


def draw_frame(ctx, w, h, sp, tables):
    """A rank frame around an icon or card: a rounded border in the rank's colour over a dark inside."""
    low = sp.base.lower()
    colour = None
    if sp.family == "rank_frame":
        rid = rank_id_for_word(tables, low.split("_", 1)[1]) or 0
        colour = rank_colour(tables, rid)
    elif "gold" in low:
        colour = palette.RANK_DEFAULTS[3]
    elif "purple" in low or "ungu" in low:
        colour = palette.RANK_DEFAULTS[2]
    else:
        colour = palette.RANK_DEFAULTS[1]
    b = sp.border[0] if sp.border else min(w, h) * 0.3
    pad = max(2.0, b * 0.12)
    radius = b * 0.7
    x, y, fw, fh = pad, pad, w - 2 * pad, h - 2 * pad
    soft_shade(ctx, lambda c: rounded_rect(c, x, y, fw, fh, radius), pad, strength=0.35, dy=pad * 0.4, steps=5)
    rounded_rect(ctx, x, y, fw, fh, radius)
    ctx.set_source(linear(0, y, 0, y + fh, [(0, lighten(colour, 0.35)), (0.5, colour), (1, darken(colour, 0.4))]))
    ctx.fill()
    t = max(2.0, b * 0.22)
    rounded_rect(ctx, x + t, y + t, fw - 2 * t, fh - 2 * t, max(1.0, radius - t))
    ctx.set_source(linear(0, y, 0, y + fh, [(0, mix(darken(colour, 0.55), UI["panel_top"], 0.5)), (1, UI["panel_inner"])]))
    ctx.fill()
    rounded_rect(ctx, x + t * 1.4, y + t * 1.4, fw - 2.8 * t, fh - 2.8 * t, max(1.0, radius - t * 1.4))
    set_colour(ctx, alpha(lighten(colour, 0.3), 0.35))
    ctx.set_line_width(max(1.0, t * 0.2))
    ctx.stroke()


def draw_panel(ctx, w, h, sp, tables):
    tint = sp.params.get("tintable")
    b = sp.border[0] if sp.border else min(w, h) * 0.3
    pad = max(2.0, b * 0.18)
    radius = max(4.0, b * 0.62)
    if tint:
        top, bottom, edge = rgb("#FFFFFF"), rgb("#D5DAE4"), rgb("#F4F6FA")
    elif "card" in sp.base.lower() or "row" in sp.base.lower():   # lighter, for rows inside a panel
        top, bottom, edge = lighten(UI["panel_top"], 0.12), lighten(UI["panel_bottom"], 0.1), lighten(UI["panel_edge"], 0.1)
    else:
        top, bottom, edge = UI["panel_top"], UI["panel_bottom"], UI["panel_edge"]
    panel_shape(ctx, w, h, radius, top, bottom, edge, pad)


def button_colour(name, tint):
    if tint:
        return rgb("#F2F4F8")
    m = re.search(r"(\d+)", name)
    if m:
        n = int(m.group(1))
        return palette.BUTTONS.get(n, palette.BUTTON_CYCLE[n % len(palette.BUTTON_CYCLE)])
    low = name.lower()
    for word, colour in (("red", rgb("#D8433A")), ("green", rgb("#2FB36A")), ("grey", rgb("#7A8294")),
                         ("gray", rgb("#7A8294")), ("orange", rgb("#F08A24")), ("close", rgb("#D8433A"))):
        if word in low:
            return colour
    return palette.BUTTON_CYCLE[0]


def draw_button(ctx, w, h, sp, tables):
    base_name, state = state_of(sp.name)
    colour = button_colour(base_name, sp.params.get("tintable"))
    b = sp.border[3] if sp.border else h * 0.375
    pad = max(2.0, b * 0.16)
    radius = max(3.0, b * 0.7)
    lip = max(2.0, h * 0.07)
    if state == "pressed":
        colour = darken(colour, 0.18)
        ctx.save()
        ctx.translate(0, lip * 0.6)
        panel_shape(ctx, w, h - lip * 0.6, radius, darken(colour, 0.05), darken(colour, 0.3), darken(colour, 0.1), pad,
                    lip=lip * 0.4)
        ctx.restore()
        return
    if state == "disabled":
        colour = greyed(darken(colour, 0.15), 0.9)
    elif state in ("highlighted", "hover", "selected"):
        colour = lighten(colour, 0.12)
    panel_shape(ctx, w, h, radius, lighten(colour, 0.18), darken(colour, 0.22), lighten(colour, 0.3), pad, lip=lip)


def draw_field(ctx, w, h, sp, tables):
    b = sp.border[0] if sp.border else h / 3
    pad = max(1.5, b * 0.12)
    radius = max(3.0, b * 0.6)
    x, y, fw, fh = pad, pad, w - 2 * pad, h - 2 * pad
    rounded_rect(ctx, x, y, fw, fh, radius)
    ctx.set_source(linear(0, y, 0, y + fh, [(0, UI["field_top"]), (1, UI["field_bottom"])]))
    ctx.fill()
    # The inner shade along the top shows the field is sunk into its panel.
    ctx.save()
    rounded_rect(ctx, x, y, fw, fh, radius)
    ctx.clip()
    ctx.set_source(linear(0, y, 0, y + b, [(0, (0.1, 0.13, 0.2, 0.35)), (1, (0.1, 0.13, 0.2, 0))]))
    ctx.rectangle(x, y, fw, b)
    ctx.fill()
    ctx.restore()
    rounded_rect(ctx, x, y, fw, fh, radius)
    set_colour(ctx, UI["field_edge"])
    ctx.set_line_width(max(1.0, pad))
    ctx.stroke()


def draw_bar(ctx, w, h, sp, tables, track=False):
    tint = sp.params.get("tintable")
    pad = max(1.0, h * 0.06)
    x, y, bw, bh = pad, pad, w - 2 * pad, h - 2 * pad
    r = bh / 2
    if track:
        rounded_rect(ctx, x, y, bw, bh, r)
        ctx.set_source(linear(0, y, 0, y + bh, [(0, darken(UI["track"], 0.3)), (1, lighten(UI["track"], 0.12))]))
        ctx.fill_preserve()
        set_colour(ctx, alpha(UI["panel_edge"], 0.6))
        ctx.set_line_width(max(1.0, h * 0.05))
        ctx.stroke()
        return
    colour = rgb("#F5F7FA") if tint else rgb("#3FCB6A")
    rounded_rect(ctx, x, y, bw, bh, r)
    ctx.set_source(linear(0, y, 0, y + bh, [(0, lighten(colour, 0.45)), (0.45, colour), (1, darken(colour, 0.3))]))
    ctx.fill()
    # Caps: each end is a rounded, lighter stop.
    for cxp in (x + r, x + bw - r):
        circle(ctx, cxp, y + r, r * 0.55)
        set_colour(ctx, alpha(lighten(colour, 0.6), 0.45))
        ctx.fill()
    rounded_rect(ctx, x + r * 0.5, y + bh * 0.14, bw - r, bh * 0.22, bh * 0.11)
    set_colour(ctx, (1, 1, 1, 0.45))
    ctx.fill()
    rounded_rect(ctx, x, y, bw, bh, r)
    set_colour(ctx, alpha(darken(colour, 0.5), 0.7))
    ctx.set_line_width(max(1.0, h * 0.04))
    ctx.stroke()


def draw_track(ctx, w, h, sp, tables):
    draw_bar(ctx, w, h, sp, tables, track=True)


def draw_knob(ctx, w, h, sp, tables):
    tint = sp.params.get("tintable")
    colour = rgb("#F5F7FA") if tint else rgb("#E8EDF6")
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.42
    soft_shade(ctx, lambda c: circle(c, cx, cy, r), r * 0.15, strength=0.45, dy=r * 0.08)
    circle(ctx, cx, cy, r)
    ctx.set_source(linear(0, cy - r, 0, cy + r, [(0, rgb("#FFFFFF")), (1, darken(colour, 0.3))]))
    ctx.fill()
    circle(ctx, cx, cy, r * 0.62)
    ctx.set_source(linear(0, cy - r, 0, cy + r, [(0, darken(colour, 0.2)), (1, rgb("#FFFFFF"))]))
    ctx.fill()
    circle(ctx, cx, cy, r)
    set_colour(ctx, alpha(darken(colour, 0.6), 0.8))
    ctx.set_line_width(max(1.0, r * 0.06))
    ctx.stroke()


def draw_lamp(ctx, w, h, sp, tables):
    """A round light, near white so that a tint gives it its colour (status lights)."""
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.42
    circle(ctx, cx, cy, r)
    ctx.set_source(linear(0, cy - r, 0, cy + r, [(0, rgb("#6B7385")), (1, rgb("#2A2F3C"))]))
    ctx.fill()
    circle(ctx, cx, cy, r * 0.78)
    ctx.set_source(radial(cx, cy, 0, r * 0.78, [(0, rgb("#FFFFFF")), (0.7, rgb("#E6E9EF")), (1, rgb("#B9C0CC"))],
                          fx=cx - r * 0.2, fy=cy - r * 0.25))
    ctx.fill()
    circle(ctx, cx - r * 0.25, cy - r * 0.3, r * 0.2)
    set_colour(ctx, (1, 1, 1, 0.8))
    ctx.fill()


def draw_check(ctx, w, h, sp, tables):
    tint = sp.params.get("tintable")
    colour = rgb("#FFFFFF") if tint else rgb("#4BD37B")
    ctx.move_to(w * 0.18, h * 0.52)
    ctx.line_to(w * 0.42, h * 0.76)
    ctx.line_to(w * 0.84, h * 0.26)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.set_line_width(w * 0.2)
    ctx.stroke_preserve()
    set_colour(ctx, colour)
    ctx.set_line_width(w * 0.13)
    ctx.stroke()


def draw_pattern(ctx, w, h, sp, tables):
    """A seamless tile for tiled images: a hexagon grid whose cells line up at the edges."""
    tint = sp.params.get("tintable")
    # A light ground for tinting (the tint gives the colour, the lines stay a little brighter).
    base = rgb("#C8CCD4") if tint else UI["panel_top"]
    set_colour(ctx, base)
    ctx.paint()
    cell = w / 3.0
    dy = cell * math.sqrt(3)
    ctx.save()
    ctx.scale(1, h / (2 * dy))   # two rows of cells fit the height exactly
    for i in range(-1, 4):
        for j in range(-1, 3):
            cx = i * cell * 1.5
            cy = j * dy + (dy / 2 if i % 2 else 0)
            regular_polygon(ctx, cx, cy, cell * 0.98, 6, 0)
    ctx.restore()
    set_colour(ctx, alpha(lighten(base, 0.5) if not tint else rgb("#FFFFFF"), 0.9 if tint else 0.25))
    ctx.set_line_width(max(1.0, w / 40))
    ctx.stroke()


def draw_spinner(ctx, w, h, sp, tables):
    m = re.match(r"^(.*?)(\d+)$", sp.base)
    frame = int(m.group(2)) if m else 1
    count = max(sp.params.get("frames", 1), frame)
    cx, cy, s = w / 2, h / 2, min(w, h)
    phase = (frame - 1) / count * 2 * math.pi
    tint = sp.params.get("tintable")
    if "torqa" in sp.base.lower() or "top" in sp.base.lower():
        # A top seen from above, its blades turning frame by frame.
        base = rgb("#5FA8FF")
        circle(ctx, cx, cy, s * 0.44)
        set_colour(ctx, alpha(UI["panel_inner"], 0.85))
        ctx.fill()
        # Three blades repeat every third of a turn, so the frames turn them by a third in all
        # and the loop joins up; the light on the rim goes round once.
        blades = phase / 3
        for i in range(3):
            a = blades + i * 2 * math.pi / 3
            ctx.move_to(cx, cy)
            ctx.arc(cx, cy, s * 0.4, a, a + 0.9)
            ctx.close_path()
            ctx.set_source(radial(cx, cy, 0, s * 0.4, [(0, lighten(base, 0.4)), (1, darken(base, 0.3))]))
            ctx.fill()
        ctx.arc(cx, cy, s * 0.44, phase - 1.6, phase - 0.2)
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.set_line_width(s * 0.04)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
        circle(ctx, cx, cy, s * 0.1)
        set_colour(ctx, rgb("#E8EDF6"))
        ctx.fill()
        return
    dots = 12
    for i in range(dots):
        a = 2 * math.pi * i / dots
        age = ((phase - a) % (2 * math.pi)) / (2 * math.pi)
        circle(ctx, cx + s * 0.36 * math.cos(a), cy + s * 0.36 * math.sin(a), s * (0.09 - 0.04 * age))
        colour = rgb("#FFFFFF") if tint else rgb("#7FD1FF")
        set_colour(ctx, alpha(colour, 1.0 - 0.8 * age))
        ctx.fill()


def draw_icon(ctx, w, h, sp, tables):
    low = sp.base.lower()
    glyph, colour = None, None
    for word, g, c in ICON_WORDS:
        if word in low:
            glyph, colour = g, c
            break
    if glyph is None:
        glyph, colour = "gem", colour or palette.fallback_colour(sp.base)
    s = min(w, h)
    if glyph in ("close", "add", "back"):
        ground = UI["danger"] if glyph == "close" else rgb("#2FB36A") if glyph == "add" else rgb("#2F7BEA")
        cx, cy, r = badge_round(ctx, w, h, ground, lighten(ground, 0.45), inset=0.05)
        glyphs.draw(ctx, glyph, cx, cy, r * 1.05, colour)
        return
    glyphs.draw(ctx, glyph, w / 2, h / 2, s * 0.8, colour, darken(colour, 0.4) if glyph != "mail" else rgb("#5B6A86"))


def draw_neutral(ctx, w, h, sp, tables):
    """A name no family knows: a calm tile that still says which sprite it stands for."""
    colour = palette.fallback_colour(sp.name, 0.25, 0.55)
    r = min(w, h) * 0.16
    pad = max(1.0, min(w, h) * 0.04)
    rounded_rect(ctx, pad, pad, w - 2 * pad, h - 2 * pad, r)
    ctx.set_source(linear(0, 0, 0, h, [(0, lighten(colour, 0.15)), (1, darken(colour, 0.3))]))
    ctx.fill_preserve()
    set_colour(ctx, alpha(lighten(colour, 0.4), 0.9))
    ctx.set_line_width(max(1.0, pad))
    ctx.stroke()
    ink = UI["dark_ink"] if luminance(colour) > 0.6 else UI["ink"]
    text_centered(ctx, sp.name, w / 2, h / 2, min(h * 0.22, 28), ink, max_width=w - 4 * pad)
