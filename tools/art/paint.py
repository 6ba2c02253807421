"""Colours and the cairo drawing helpers every sprite family shares: rounded shapes, gradients,
soft shades, bevels and text."""
import colorsys
import math

import cairo


def rgb(hex_text):
    """'#RRGGBB' or '#RRGGBBAA' as (r, g, b, a) in 0..1."""
    h = hex_text.lstrip("#")
    if len(h) == 3:
        h = "".join(c * 2 for c in h)
    r, g, b = (int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    a = int(h[6:8], 16) / 255.0 if len(h) >= 8 else 1.0
    return (r, g, b, a)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def lighten(c, t):
    return mix(c, (1.0, 1.0, 1.0, c[3]), t)


def darken(c, t):
    return mix(c, (0.0, 0.0, 0.0, c[3]), t)


def alpha(c, a):
    return (c[0], c[1], c[2], a)


def hsv(h, s, v, a=1.0):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, s, v)
    return (r, g, b, a)


def greyed(c, t=0.85):
    """The colour with most of its saturation taken out (disabled looks)."""
    lum = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]
    return mix(c, (lum, lum, lum, c[3]), t)


def luminance(c):
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]


def stable_hue(text):
    """A hue in 0..1 that depends only on the text (FNV-1a), for names no palette lists."""
    h = 2166136261
    for ch in text.encode("utf-8"):
        h = ((h ^ ch) * 16777619) & 0xFFFFFFFF
    return (h % 360) / 360.0


def surface(w, h, opaque=False):
    fmt = cairo.FORMAT_RGB24 if opaque else cairo.FORMAT_ARGB32
    s = cairo.ImageSurface(fmt, int(w), int(h))
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_GRAY)
    opts = cairo.FontOptions()
    opts.set_antialias(cairo.ANTIALIAS_GRAY)
    opts.set_hint_style(cairo.HINT_STYLE_NONE)
    opts.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(opts)
    return s, ctx


def set_colour(ctx, c):
    ctx.set_source_rgba(*c)


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    """A circle squashed to an ellipse: how a round face looks from a little above."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1.0, ry / rx)
    circle(ctx, 0, 0, rx)
    ctx.restore()


def polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def regular_polygon(ctx, cx, cy, r, sides, rotation=-math.pi / 2):
    polygon(ctx, [(cx + r * math.cos(rotation + 2 * math.pi * i / sides),
                   cy + r * math.sin(rotation + 2 * math.pi * i / sides)) for i in range(sides)])


def star(ctx, cx, cy, r_out, r_in, points=5, rotation=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + math.pi * i / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    polygon(ctx, pts)


def shield(ctx, x, y, w, h):
    """A heraldic shield: flat top with rounded corners, sides curving to a point."""
    r = w * 0.12
    ctx.new_sub_path()
    ctx.move_to(x + r, y)
    ctx.line_to(x + w - r, y)
    ctx.curve_to(x + w, y, x + w, y, x + w, y + r)
    ctx.line_to(x + w, y + h * 0.45)
    ctx.curve_to(x + w, y + h * 0.75, x + w * 0.7, y + h * 0.9, x + w / 2, y + h)
    ctx.curve_to(x + w * 0.3, y + h * 0.9, x, y + h * 0.75, x, y + h * 0.45)
    ctx.line_to(x, y + r)
    ctx.curve_to(x, y, x, y, x + r, y)
    ctx.close_path()


def linear(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for offset, c in stops:
        g.add_color_stop_rgba(offset, *c)
    return g


def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r1)
    for offset, c in stops:
        g.add_color_stop_rgba(offset, *c)
    return g


def soft_shade(ctx, shape, spread, colour=(0, 0, 0, 1), strength=0.35, dy=0.0, steps=8):
    """A soft shadow under a shape: the shape stroked ever wider with falling alpha (cairo has no
    blur). `shape(ctx)` adds the path."""
    ctx.save()
    ctx.translate(0, dy)
    for i in range(steps, 0, -1):
        t = i / steps
        shape(ctx)
        ctx.set_line_width(spread * 2 * t)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgba(colour[0], colour[1], colour[2], strength * (1 - t) ** 1.6 / steps * 3)
        ctx.stroke()
    shape(ctx)
    ctx.set_source_rgba(colour[0], colour[1], colour[2], strength)
    ctx.fill()
    ctx.restore()


def fill_stroke(ctx, fill, stroke=None, width=0.0):
    ctx.set_source(fill) if isinstance(fill, cairo.Pattern) else set_colour(ctx, fill)
    if stroke is None:
        ctx.fill()
        return
    ctx.fill_preserve()
    ctx.set_source(stroke) if isinstance(stroke, cairo.Pattern) else set_colour(ctx, stroke)
    ctx.set_line_width(width)
    ctx.stroke()


def gloss(ctx, shape, x, y, w, h, strength=0.35):
    """A light sheen over the upper part of a shape, fading downwards."""
    ctx.save()
    shape(ctx)
    ctx.clip()
    ctx.set_source(linear(0, y, 0, y + h * 0.55, [(0, (1, 1, 1, strength)), (1, (1, 1, 1, 0))]))
    ctx.rectangle(x, y, w, h * 0.55)
    ctx.fill()
    ctx.restore()


FONT = "DejaVu Sans"


def text_centered(ctx, text, cx, cy, size, colour, bold=True, max_width=None, outline=None):
    """Draws `text` centred on (cx, cy), shrunk to `max_width`; an outline keeps it readable on any
    background."""
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ext = ctx.text_extents(text)
    if max_width and ext.width > max_width:
        size = size * max_width / ext.width
        ctx.set_font_size(size)
        ext = ctx.text_extents(text)
    x = cx - ext.width / 2 - ext.x_bearing
    y = cy - ext.height / 2 - ext.y_bearing
    ctx.move_to(x, y)
    ctx.text_path(text)
    if outline:
        set_colour(ctx, outline[0])
        ctx.set_line_width(outline[1])
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    set_colour(ctx, colour)
    ctx.fill()
    ctx.new_path()
    return size
