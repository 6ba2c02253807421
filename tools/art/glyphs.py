"""Glyphs: small pictograms drawn in a unit box (-1..1 both ways, y down) in one ink colour, with
an optional accent. `draw(ctx, name, cx, cy, size, ink)` places one; each glyph paints its own
path so that strokes and fills can be mixed."""
import math

import cairo

from paint import alpha, circle, darken, lighten, polygon, regular_polygon, rounded_rect, set_colour, star


def _fill(ctx, ink):
    set_colour(ctx, ink)
    ctx.fill()


def _stroke(ctx, ink, width, cap=cairo.LINE_CAP_ROUND):
    set_colour(ctx, ink)
    ctx.set_line_width(width)
    ctx.set_line_cap(cap)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def potion(ctx, ink, accent):
    ctx.move_to(-0.22, -0.85)
    ctx.line_to(0.22, -0.85)
    ctx.line_to(0.22, -0.35)
    ctx.curve_to(0.75, -0.15, 0.8, 0.85, 0.0, 0.88)
    ctx.curve_to(-0.8, 0.85, -0.75, -0.15, -0.22, -0.35)
    ctx.close_path()
    _fill(ctx, ink)
    # The liquid, in the accent colour, with a bubble.
    ctx.move_to(-0.55, 0.2)
    ctx.curve_to(-0.2, 0.05, 0.2, 0.35, 0.56, 0.2)
    ctx.curve_to(0.6, 0.7, 0.3, 0.78, 0.0, 0.78)
    ctx.curve_to(-0.3, 0.78, -0.62, 0.7, -0.55, 0.2)
    ctx.close_path()
    _fill(ctx, accent)
    circle(ctx, -0.2, -0.05, 0.1)
    _fill(ctx, alpha(ink, 0.9))
    rounded_rect(ctx, -0.3, -0.98, 0.6, 0.2, 0.06)
    _fill(ctx, darken(ink, 0.3))


def gear(ctx, ink, accent, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = 0.9 if (i % 4) in (1, 2) else 0.68
        pts.append((r * math.cos(a), r * math.sin(a)))
    polygon(ctx, pts)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    circle(ctx, 0, 0, 0.3)
    _fill(ctx, ink)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def coin(ctx, ink, accent):
    circle(ctx, 0, 0, 0.9)
    _fill(ctx, ink)
    circle(ctx, 0, 0, 0.74)
    _stroke(ctx, darken(ink, 0.3), 0.09)
    # The bit: a faceted hexagon struck into the coin.
    regular_polygon(ctx, 0, 0, 0.46, 6, 0)
    _fill(ctx, darken(ink, 0.28))
    regular_polygon(ctx, 0, 0, 0.46, 6, 0)
    _stroke(ctx, lighten(ink, 0.35), 0.06)
    circle(ctx, 0, 0, 0.13)
    _fill(ctx, lighten(ink, 0.5))


def crystal(ctx, ink, accent):
    polygon(ctx, [(0, -0.92), (0.62, -0.3), (0.38, 0.9), (-0.38, 0.9), (-0.62, -0.3)])
    _fill(ctx, ink)
    polygon(ctx, [(0, -0.92), (0.2, -0.3), (0, 0.9), (-0.2, -0.3)])
    _fill(ctx, lighten(ink, 0.5))
    polygon(ctx, [(0.62, -0.3), (0.2, -0.3), (0, 0.9), (0.38, 0.9)])
    _fill(ctx, darken(ink, 0.25))


def bolt(ctx, ink, accent):
    polygon(ctx, [(0.15, -0.95), (-0.6, 0.12), (-0.05, 0.12), (-0.2, 0.95), (0.6, -0.18), (0.05, -0.18), (0.3, -0.95)])
    _fill(ctx, ink)


def shield_glyph(ctx, ink, accent):
    ctx.move_to(0, -0.92)
    ctx.curve_to(0.35, -0.7, 0.6, -0.68, 0.8, -0.7)
    ctx.curve_to(0.82, 0.1, 0.6, 0.6, 0, 0.95)
    ctx.curve_to(-0.6, 0.6, -0.82, 0.1, -0.8, -0.7)
    ctx.curve_to(-0.6, -0.68, -0.35, -0.7, 0, -0.92)
    ctx.close_path()
    _fill(ctx, ink)
    ctx.move_to(0, -0.62)
    ctx.curve_to(0.25, -0.48, 0.42, -0.46, 0.56, -0.48)
    ctx.curve_to(0.56, 0.05, 0.42, 0.4, 0, 0.66)
    ctx.close_path()
    _fill(ctx, accent)


def blueprint(ctx, ink, accent):
    rounded_rect(ctx, -0.75, -0.85, 1.5, 1.7, 0.12)
    _fill(ctx, ink)
    ctx.save()
    rounded_rect(ctx, -0.62, -0.72, 1.24, 1.44, 0.06)
    ctx.clip()
    set_colour(ctx, accent)
    ctx.paint()
    for i in range(1, 6):
        ctx.move_to(-0.62 + i * 0.24, -0.72)
        ctx.line_to(-0.62 + i * 0.24, 0.72)
        ctx.move_to(-0.62, -0.72 + i * 0.24)
        ctx.line_to(0.62, -0.72 + i * 0.24)
    _stroke(ctx, alpha(ink, 0.35), 0.03)
    ctx.restore()
    # A small top drawn on the sheet.
    polygon(ctx, [(-0.35, -0.1), (0.35, -0.1), (0, 0.45)])
    _stroke(ctx, ink, 0.08)
    ctx.move_to(0, -0.1)
    ctx.line_to(0, -0.4)
    _stroke(ctx, ink, 0.08)


def scroll(ctx, ink, accent):
    rounded_rect(ctx, -0.55, -0.7, 1.1, 1.4, 0.08)
    _fill(ctx, ink)
    for y in (-0.75, 0.75):
        rounded_rect(ctx, -0.75, y - 0.14, 1.5, 0.28, 0.14)
        _fill(ctx, darken(ink, 0.22))
    for i in range(4):
        ctx.move_to(-0.35, -0.35 + i * 0.22)
        ctx.line_to(0.35 if i < 3 else 0.1, -0.35 + i * 0.22)
    _stroke(ctx, accent, 0.08)


def chip(ctx, ink, accent):
    for i in range(3):
        x = -0.4 + i * 0.4
        for y0, y1 in ((-0.92, -0.6), (0.6, 0.92)):
            ctx.move_to(x, y0)
            ctx.line_to(x, y1)
        for x0, x1 in ((-0.92, -0.6), (0.6, 0.92)):
            ctx.move_to(x0, x)
            ctx.line_to(x1, x)
    _stroke(ctx, ink, 0.12, cairo.LINE_CAP_BUTT)
    rounded_rect(ctx, -0.65, -0.65, 1.3, 1.3, 0.14)
    _fill(ctx, ink)
    rounded_rect(ctx, -0.35, -0.35, 0.7, 0.7, 0.08)
    _fill(ctx, accent)


def data_core(ctx, ink, accent):
    regular_polygon(ctx, 0, 0, 0.9, 6, 0)
    _fill(ctx, ink)
    regular_polygon(ctx, 0, 0, 0.55, 6, 0)
    _fill(ctx, accent)
    for i in range(3):
        a = math.pi / 6 + i * 2 * math.pi / 3
        ctx.move_to(0, 0)
        ctx.line_to(0.55 * math.cos(a), 0.55 * math.sin(a))
    _stroke(ctx, alpha(ink, 0.8), 0.07)


def gift(ctx, ink, accent):
    rounded_rect(ctx, -0.78, -0.3, 1.56, 1.2, 0.1)
    _fill(ctx, ink)
    rounded_rect(ctx, -0.88, -0.55, 1.76, 0.38, 0.08)
    _fill(ctx, lighten(ink, 0.15))
    ctx.rectangle(-0.15, -0.55, 0.3, 1.45)
    _fill(ctx, accent)
    for s in (-1, 1):
        ctx.move_to(0, -0.55)
        ctx.curve_to(s * 0.2, -1.0, s * 0.75, -0.95, s * 0.5, -0.6)
        ctx.close_path()
    _stroke(ctx, accent, 0.12)


def medal(ctx, ink, accent):
    polygon(ctx, [(-0.5, -0.95), (-0.15, -0.95), (0.1, -0.2), (-0.25, -0.2)])
    _fill(ctx, accent)
    polygon(ctx, [(0.5, -0.95), (0.15, -0.95), (-0.1, -0.2), (0.25, -0.2)])
    _fill(ctx, darken(accent, 0.2))
    circle(ctx, 0, 0.3, 0.6)
    _fill(ctx, ink)
    star(ctx, 0, 0.3, 0.4, 0.17)
    _fill(ctx, darken(ink, 0.3))


def wrench(ctx, ink, accent):
    ctx.push_group()   # the jaw's gap is cut from the glyph alone, not from what lies below
    ctx.save()
    ctx.rotate(math.pi / 4)
    rounded_rect(ctx, -0.14, -0.35, 0.28, 1.3, 0.14)
    _fill(ctx, ink)
    circle(ctx, 0, -0.55, 0.38)
    _fill(ctx, ink)
    ctx.rectangle(-0.13, -1.0, 0.26, 0.45)
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)
    ctx.restore()
    ctx.pop_group_to_source()
    ctx.paint()


def horn(ctx, ink, accent):
    polygon(ctx, [(-0.75, -0.25), (-0.35, -0.25), (0.6, -0.8), (0.6, 0.8), (-0.35, 0.25), (-0.75, 0.25)])
    _fill(ctx, ink)
    rounded_rect(ctx, -0.5, 0.2, 0.25, 0.55, 0.08)
    _fill(ctx, darken(ink, 0.2))
    for r in (0.25, 0.45):
        ctx.arc(0.6, 0, r + 0.15, -0.7, 0.7)
        _stroke(ctx, accent, 0.09)


def ticket(ctx, ink, accent):
    ctx.move_to(-0.9, -0.5)
    ctx.line_to(0.9, -0.5)
    ctx.line_to(0.9, -0.15)
    ctx.arc_negative(0.9, 0, 0.15, -math.pi / 2, math.pi / 2)
    ctx.line_to(0.9, 0.5)
    ctx.line_to(-0.9, 0.5)
    ctx.line_to(-0.9, 0.15)
    ctx.arc_negative(-0.9, 0, 0.15, math.pi / 2, -math.pi / 2)
    ctx.close_path()
    _fill(ctx, ink)
    for i in range(5):
        ctx.move_to(0.35, -0.4 + i * 0.2)
        ctx.line_to(0.35, -0.32 + i * 0.2)
    _stroke(ctx, accent, 0.06)
    ctx.move_to(-0.6, -0.1)
    ctx.line_to(0.1, -0.1)
    ctx.move_to(-0.6, 0.15)
    ctx.line_to(-0.1, 0.15)
    _stroke(ctx, accent, 0.1)


def drone(ctx, ink, accent):
    circle(ctx, 0, 0.05, 0.55)
    _fill(ctx, ink)
    rounded_rect(ctx, -0.34, -0.12, 0.68, 0.3, 0.15)
    _fill(ctx, accent)
    circle(ctx, -0.15, 0.03, 0.06)
    circle(ctx, 0.15, 0.03, 0.06)
    _fill(ctx, ink)
    for s in (-1, 1):
        ctx.move_to(s * 0.5, -0.2)
        ctx.line_to(s * 0.8, -0.55)
        _stroke(ctx, ink, 0.09)
        ctx.save()
        ctx.translate(s * 0.8, -0.62)
        ctx.scale(1, 0.3)
        circle(ctx, 0, 0, 0.3)
        ctx.restore()
        _fill(ctx, alpha(ink, 0.85))
    ctx.move_to(0, 0.6)
    ctx.line_to(0, 0.85)
    _stroke(ctx, ink, 0.09)


def comet(ctx, ink, accent):
    for i, w in enumerate((0.22, 0.15, 0.1)):
        off = (i - 1) * 0.28
        ctx.move_to(-0.9 + abs(off) * 0.5, 0.9 - abs(off) * 0.5 + off * 0.3)
        ctx.line_to(0.25 + off, -0.25 + off)
        _stroke(ctx, alpha(accent, 0.9 - i * 0.2), w)
    circle(ctx, 0.35, -0.35, 0.45)
    _fill(ctx, ink)
    circle(ctx, 0.22, -0.48, 0.15)
    _fill(ctx, lighten(ink, 0.6))


def book(ctx, ink, accent):
    rounded_rect(ctx, -0.7, -0.85, 1.4, 1.7, 0.1)
    _fill(ctx, ink)
    ctx.rectangle(-0.7, -0.85, 0.22, 1.7)
    _fill(ctx, darken(ink, 0.3))
    rounded_rect(ctx, -0.3, 0.62, 0.95, 0.12, 0.04)
    _fill(ctx, lighten(ink, 0.6))
    regular_polygon(ctx, 0.12, -0.1, 0.36, 4)
    _fill(ctx, accent)
    regular_polygon(ctx, 0.12, -0.1, 0.16, 4)
    _fill(ctx, lighten(accent, 0.6))


def question(ctx, ink, accent):
    ctx.arc(0, -0.3, 0.42, math.pi * 1.05, math.pi * 2.25)
    ctx.curve_to(0.3, 0.05, 0.0, 0.1, 0.0, 0.35)
    _stroke(ctx, ink, 0.24)
    circle(ctx, 0, 0.72, 0.15)
    _fill(ctx, ink)


def envelope(ctx, ink, accent):
    rounded_rect(ctx, -0.9, -0.6, 1.8, 1.2, 0.12)
    _fill(ctx, ink)
    ctx.move_to(-0.82, -0.5)
    ctx.line_to(0, 0.12)
    ctx.line_to(0.82, -0.5)
    _stroke(ctx, accent, 0.12)


def people(ctx, ink, accent):
    for x, s, c in ((0.35, 0.8, darken(ink, 0.2)), (-0.2, 1.0, ink)):
        circle(ctx, x, -0.42 * s, 0.3 * s)
        _fill(ctx, c)
        ctx.move_to(x - 0.55 * s, 0.85)
        ctx.curve_to(x - 0.55 * s, 0.05 * s, x + 0.55 * s, 0.05 * s, x + 0.55 * s, 0.85)
        ctx.close_path()
        _fill(ctx, c)


def bag(ctx, ink, accent):
    polygon(ctx, [(-0.75, -0.35), (0.75, -0.35), (0.88, 0.9), (-0.88, 0.9)])
    _fill(ctx, ink)
    ctx.arc(0, -0.35, 0.38, math.pi, 2 * math.pi)
    _stroke(ctx, ink, 0.14)
    circle(ctx, -0.38, -0.12, 0.07)
    circle(ctx, 0.38, -0.12, 0.07)
    _fill(ctx, accent)


def arrow_left(ctx, ink, accent):
    polygon(ctx, [(-0.9, 0), (-0.1, -0.75), (-0.1, -0.32), (0.85, -0.32), (0.85, 0.32), (-0.1, 0.32), (-0.1, 0.75)])
    _fill(ctx, ink)


def cross(ctx, ink, accent):
    for a, b in (((-0.6, -0.6), (0.6, 0.6)), ((0.6, -0.6), (-0.6, 0.6))):
        ctx.move_to(*a)
        ctx.line_to(*b)
    _stroke(ctx, ink, 0.3)


def plus(ctx, ink, accent):
    ctx.move_to(0, -0.7)
    ctx.line_to(0, 0.7)
    ctx.move_to(-0.7, 0)
    ctx.line_to(0.7, 0)
    _stroke(ctx, ink, 0.32)


def calendar(ctx, ink, accent):
    rounded_rect(ctx, -0.8, -0.65, 1.6, 1.5, 0.14)
    _fill(ctx, ink)
    rounded_rect(ctx, -0.8, -0.65, 1.6, 0.42, 0.14)
    _fill(ctx, accent)
    for x in (-0.4, 0.4):
        rounded_rect(ctx, x - 0.08, -0.9, 0.16, 0.4, 0.08)
        _fill(ctx, darken(ink, 0.3))
    ctx.move_to(-0.35, 0.3)
    ctx.line_to(-0.08, 0.55)
    ctx.line_to(0.4, 0.0)
    _stroke(ctx, accent, 0.14)


def trophy(ctx, ink, accent):
    ctx.move_to(-0.55, -0.8)
    ctx.line_to(0.55, -0.8)
    ctx.curve_to(0.55, 0.05, 0.25, 0.2, 0.0, 0.25)
    ctx.curve_to(-0.25, 0.2, -0.55, 0.05, -0.55, -0.8)
    ctx.close_path()
    _fill(ctx, ink)
    for s in (-1, 1):
        ctx.arc(s * 0.55, -0.5, 0.25, -math.pi / 2 if s > 0 else math.pi / 2, math.pi / 2 if s > 0 else 3 * math.pi / 2)
        _stroke(ctx, ink, 0.1)
    ctx.rectangle(-0.1, 0.2, 0.2, 0.4)
    _fill(ctx, ink)
    rounded_rect(ctx, -0.45, 0.58, 0.9, 0.3, 0.06)
    _fill(ctx, darken(ink, 0.2))
    star(ctx, 0, -0.4, 0.25, 0.11)
    _fill(ctx, accent)


def sword(ctx, ink, accent):
    ctx.save()
    ctx.rotate(math.pi / 4)
    polygon(ctx, [(0, -1.0), (0.14, -0.8), (0.14, 0.35), (-0.14, 0.35), (-0.14, -0.8)])
    _fill(ctx, ink)
    rounded_rect(ctx, -0.4, 0.32, 0.8, 0.14, 0.06)
    _fill(ctx, accent)
    rounded_rect(ctx, -0.08, 0.45, 0.16, 0.4, 0.06)
    _fill(ctx, darken(ink, 0.3))
    ctx.restore()


def chevrons(ctx, ink, accent):
    for i in range(2):
        x = -0.45 + i * 0.55
        ctx.move_to(x - 0.2, -0.6)
        ctx.line_to(x + 0.3, 0)
        ctx.line_to(x - 0.2, 0.6)
    _stroke(ctx, ink, 0.24)


def flame(ctx, ink, accent):
    ctx.move_to(0, -0.95)
    ctx.curve_to(0.2, -0.5, 0.75, -0.2, 0.7, 0.3)
    ctx.curve_to(0.65, 0.75, 0.3, 0.95, 0, 0.95)
    ctx.curve_to(-0.3, 0.95, -0.7, 0.75, -0.7, 0.3)
    ctx.curve_to(-0.7, -0.05, -0.4, -0.3, -0.3, -0.55)
    ctx.curve_to(-0.15, -0.3, -0.05, -0.2, 0, -0.95)
    ctx.close_path()
    _fill(ctx, ink)
    ctx.move_to(0, -0.15)
    ctx.curve_to(0.3, 0.15, 0.4, 0.4, 0.35, 0.55)
    ctx.curve_to(0.3, 0.8, 0.1, 0.85, 0, 0.85)
    ctx.curve_to(-0.2, 0.85, -0.38, 0.7, -0.36, 0.5)
    ctx.curve_to(-0.35, 0.3, -0.15, 0.15, 0, -0.15)
    ctx.close_path()
    _fill(ctx, accent)


def heart(ctx, ink, accent):
    ctx.move_to(0, 0.85)
    ctx.curve_to(-0.4, 0.5, -0.95, 0.15, -0.9, -0.3)
    ctx.curve_to(-0.85, -0.85, -0.2, -0.95, 0, -0.45)
    ctx.curve_to(0.2, -0.95, 0.85, -0.85, 0.9, -0.3)
    ctx.curve_to(0.95, 0.15, 0.4, 0.5, 0, 0.85)
    ctx.close_path()
    _fill(ctx, ink)
    ctx.save()
    ctx.translate(0, 0.05)
    ctx.scale(0.45, 0.45)
    plus(ctx, accent, accent)
    ctx.restore()


def spiral(ctx, ink, accent):
    steps = 60
    for i in range(steps + 1):
        t = i / steps
        a = t * 4.2 * math.pi
        r = 0.08 + 0.82 * t
        p = (r * math.cos(a), r * math.sin(a))
        ctx.line_to(*p) if i else ctx.move_to(*p)
    _stroke(ctx, ink, 0.16)


def ghost(ctx, ink, accent):
    ctx.move_to(-0.65, 0.85)
    ctx.line_to(-0.65, -0.2)
    ctx.curve_to(-0.65, -1.05, 0.65, -1.05, 0.65, -0.2)
    ctx.line_to(0.65, 0.85)
    for i in range(4):
        x = 0.65 - (i + 1) * 0.325
        ctx.line_to(x + 0.16, 0.6 if i % 2 == 0 else 0.85)
        ctx.line_to(x, 0.85 if i % 2 == 0 else 0.6)
    ctx.close_path()
    _fill(ctx, ink)
    circle(ctx, -0.25, -0.25, 0.12)
    circle(ctx, 0.25, -0.25, 0.12)
    _fill(ctx, accent)


def stars(ctx, ink, accent):
    for x, y, r in ((-0.45, -0.35, 0.38), (0.45, -0.1, 0.3), (-0.05, 0.5, 0.34)):
        star(ctx, x, y, r, r * 0.45)
        _fill(ctx, ink)
    ctx.save()
    ctx.scale(1, 0.35)
    circle(ctx, 0, 1.6, 0.9)
    ctx.restore()
    _stroke(ctx, alpha(accent, 0.9), 0.08)


def mute(ctx, ink, accent):
    polygon(ctx, [(-0.85, -0.28), (-0.45, -0.28), (0.05, -0.75), (0.05, 0.75), (-0.45, 0.28), (-0.85, 0.28)])
    _fill(ctx, ink)
    ctx.move_to(0.3, -0.3)
    ctx.line_to(0.85, 0.3)
    ctx.move_to(0.85, -0.3)
    ctx.line_to(0.3, 0.3)
    _stroke(ctx, accent, 0.16)


def star_shield(ctx, ink, accent):
    shield_glyph(ctx, ink, ink)
    star(ctx, 0, -0.05, 0.45, 0.2)
    _fill(ctx, accent)


def arrow_up(ctx, ink, accent):
    polygon(ctx, [(0, -0.9), (0.75, 0), (0.3, 0), (0.3, 0.85), (-0.3, 0.85), (-0.3, 0), (-0.75, 0)])
    _fill(ctx, ink)


def arrow_down(ctx, ink, accent):
    polygon(ctx, [(0, 0.9), (0.75, 0), (0.3, 0), (0.3, -0.85), (-0.3, -0.85), (-0.3, 0), (-0.75, 0)])
    _fill(ctx, ink)


def drops(ctx, ink, accent):
    for x, y, s in ((-0.35, -0.2, 0.55), (0.4, 0.25, 0.45)):
        ctx.move_to(x, y - s)
        ctx.curve_to(x + s * 0.2, y - s * 0.4, x + s * 0.7, y, x + s * 0.6, y + s * 0.45)
        ctx.curve_to(x + s * 0.5, y + s * 0.95, x - s * 0.5, y + s * 0.95, x - s * 0.6, y + s * 0.45)
        ctx.curve_to(x - s * 0.7, y, x - s * 0.2, y - s * 0.4, x, y - s)
        ctx.close_path()
        _fill(ctx, ink)


# Element glyphs.
def swirl(ctx, ink, accent):
    for i, (r, w) in enumerate(((0.85, 0.16), (0.55, 0.13), (0.28, 0.11))):
        a0 = i * 1.3
        ctx.arc(0, 0, r, a0, a0 + math.pi * 1.35)
        _stroke(ctx, ink, w)


def snowflake(ctx, ink, accent):
    for i in range(6):
        a = i * math.pi / 3
        c, s = math.cos(a), math.sin(a)
        ctx.move_to(0, 0)
        ctx.line_to(0.9 * c, 0.9 * s)
        for d in (0.45, 0.68):
            bx, by = d * c, d * s
            for t in (-0.7, 0.7):
                ctx.move_to(bx, by)
                ctx.line_to(bx + 0.25 * math.cos(a + t), by + 0.25 * math.sin(a + t))
    _stroke(ctx, ink, 0.11)


def storm(ctx, ink, accent):
    for cx, cy, r in ((-0.35, -0.25, 0.35), (0.1, -0.45, 0.42), (0.5, -0.2, 0.32)):
        circle(ctx, cx, cy, r)
        _fill(ctx, ink)
    rounded_rect(ctx, -0.7, -0.3, 1.5, 0.38, 0.19)
    _fill(ctx, ink)
    polygon(ctx, [(0.05, 0.05), (-0.3, 0.55), (-0.02, 0.55), (-0.15, 0.98), (0.35, 0.4), (0.06, 0.4), (0.25, 0.05)])
    _fill(ctx, accent)


def mountain(ctx, ink, accent):
    polygon(ctx, [(-0.95, 0.75), (-0.3, -0.6), (0.05, 0.05), (0.35, -0.3), (0.95, 0.75)])
    _fill(ctx, ink)
    polygon(ctx, [(-0.3, -0.6), (-0.48, -0.24), (-0.3, -0.3), (-0.15, -0.2)])
    _fill(ctx, accent)
    ctx.move_to(-0.95, 0.88)
    ctx.line_to(0.95, 0.88)
    _stroke(ctx, ink, 0.1)


def sun(ctx, ink, accent):
    for i in range(12):
        a = i * math.pi / 6
        ctx.move_to(0.55 * math.cos(a), 0.55 * math.sin(a))
        ctx.line_to((0.95 if i % 2 == 0 else 0.8) * math.cos(a), (0.95 if i % 2 == 0 else 0.8) * math.sin(a))
    _stroke(ctx, ink, 0.12)
    circle(ctx, 0, 0, 0.42)
    _fill(ctx, ink)
    circle(ctx, 0, 0, 0.24)
    _fill(ctx, accent)


def thorns(ctx, ink, accent):
    ctx.move_to(-0.9, 0.6)
    ctx.curve_to(-0.3, 0.1, 0.3, 0.3, 0.9, -0.4)
    _stroke(ctx, ink, 0.14)
    for t, side in ((0.2, -1), (0.45, 1), (0.7, -1)):
        x = -0.9 + 1.8 * t
        y = 0.6 - 1.0 * t
        polygon(ctx, [(x - 0.1, y), (x + 0.1, y - 0.05), (x + side * 0.05, y + side * 0.45)])
        _fill(ctx, ink)
    star(ctx, 0.65, -0.55, 0.28, 0.1, 5)
    _fill(ctx, accent)


def vortex(ctx, ink, accent):
    for k in range(3):
        off = k * 2 * math.pi / 3
        steps = 30
        for i in range(steps + 1):
            t = i / steps
            a = off + t * 2.2
            r = 0.15 + 0.78 * t
            p = (r * math.cos(a), r * math.sin(a))
            ctx.line_to(*p) if i else ctx.move_to(*p)
        _stroke(ctx, ink, 0.14)
    circle(ctx, 0, 0, 0.18)
    _fill(ctx, accent)


def feather(ctx, ink, accent):
    ctx.save()
    ctx.rotate(-math.pi / 5)
    ctx.move_to(0, -0.95)
    ctx.curve_to(0.45, -0.6, 0.4, 0.3, 0.05, 0.7)
    ctx.line_to(-0.05, 0.7)
    ctx.curve_to(-0.4, 0.3, -0.45, -0.6, 0, -0.95)
    ctx.close_path()
    _fill(ctx, ink)
    ctx.move_to(0, -0.8)
    ctx.line_to(0, 0.98)
    _stroke(ctx, accent, 0.07)
    ctx.restore()


def gem(ctx, ink, accent):
    polygon(ctx, [(-0.8, -0.3), (-0.45, -0.75), (0.45, -0.75), (0.8, -0.3), (0, 0.9)])
    _fill(ctx, ink)
    polygon(ctx, [(-0.8, -0.3), (0.8, -0.3), (0, 0.9)])
    _fill(ctx, darken(ink, 0.2))
    polygon(ctx, [(-0.3, -0.3), (0.3, -0.3), (0, 0.9)])
    _fill(ctx, lighten(ink, 0.25))
    ctx.move_to(-0.45, -0.75)
    ctx.line_to(-0.3, -0.3)
    ctx.line_to(0, -0.75)
    ctx.line_to(0.3, -0.3)
    ctx.line_to(0.45, -0.75)
    _stroke(ctx, alpha(accent, 0.6), 0.05)


def orbit(ctx, ink, accent):
    ctx.save()
    ctx.scale(1, 0.45)
    circle(ctx, 0, 0, 0.9)
    ctx.restore()
    _stroke(ctx, ink, 0.1)
    circle(ctx, 0, 0, 0.35)
    _fill(ctx, ink)
    circle(ctx, 0.78, -0.2, 0.16)
    _fill(ctx, accent)


def fist(ctx, ink, accent):
    rounded_rect(ctx, -0.6, -0.5, 1.2, 0.95, 0.25)
    _fill(ctx, ink)
    for i in range(3):
        ctx.move_to(-0.2 + i * 0.3, -0.45)
        ctx.line_to(-0.2 + i * 0.3, -0.1)
    _stroke(ctx, darken(ink, 0.35), 0.07)
    rounded_rect(ctx, -0.45, 0.4, 0.9, 0.45, 0.1)
    _fill(ctx, darken(ink, 0.15))
    for a in (-0.5, 0.0, 0.5):
        ctx.move_to(0.75 * math.sin(a) * 1.3, -0.65 - 0.2 * math.cos(a))
        ctx.line_to(0.95 * math.sin(a) * 1.3, -0.85 - 0.1 * math.cos(a))
    _stroke(ctx, accent, 0.09)


def cart(ctx, ink, accent):
    ctx.move_to(-0.95, -0.7)
    ctx.line_to(-0.65, -0.7)
    ctx.line_to(-0.4, 0.35)
    ctx.line_to(0.65, 0.35)
    _stroke(ctx, ink, 0.13)
    polygon(ctx, [(-0.55, -0.45), (0.9, -0.45), (0.7, 0.15), (-0.42, 0.15)])
    _fill(ctx, ink)
    circle(ctx, -0.3, 0.7, 0.15)
    circle(ctx, 0.5, 0.7, 0.15)
    _fill(ctx, ink)


GLYPHS = {
    "potion": potion, "gear": gear, "coin": coin, "crystal": crystal, "bolt": bolt, "shield": shield_glyph,
    "blueprint": blueprint, "scroll": scroll, "chip": chip, "data": data_core, "gift": gift, "medal": medal,
    "wrench": wrench, "horn": horn, "ticket": ticket, "drone": drone, "comet": comet, "book": book,
    "question": question, "mail": envelope, "friends": people, "bag": bag, "cart": cart, "back": arrow_left,
    "close": cross, "add": plus, "calendar": calendar, "trophy": trophy, "sword": sword, "speed": chevrons,
    "flame": flame, "heart": heart, "spiral": spiral, "ghost": ghost, "stars": stars, "mute": mute,
    "star_shield": star_shield, "up": arrow_up, "down": arrow_down, "drops": drops, "swirl": swirl,
    "snowflake": snowflake, "storm": storm, "mountain": mountain, "sun": sun, "thorns": thorns,
    "vortex": vortex, "feather": feather, "gem": gem, "orbit": orbit, "fist": fist,
}


def draw(ctx, name, cx, cy, size, ink, accent=None, shadow=True):
    """Paints glyph `name` centred on (cx, cy), `size` pixels across, with a soft drop shadow so it
    reads on light and dark grounds alike."""
    fn = GLYPHS[name]
    accent = accent or darken(ink, 0.35)
    if shadow:
        ctx.push_group()
        ctx.save()
        ctx.translate(cx, cy + size * 0.04)
        ctx.scale(size / 2.0, size / 2.0)
        fn(ctx, (0, 0, 0, 1), (0, 0, 0, 1))
        ctx.restore()
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(0.35)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(size / 2.0, size / 2.0)
    fn(ctx, ink, accent)
    ctx.restore()
