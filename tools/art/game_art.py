"""The game's pictures: items, packs, tops, skills, codexes, companions, trails, the tops'
backgrounds, avatars, tiers, status icons, rank badges and skins."""
import math
import re

import glyphs
import palette
from palette import UI
from paint import (alpha, circle, darken, ellipse, fill_stroke, gloss, hsv, lighten, linear, mix, polygon, radial,
                   regular_polygon, rgb, rounded_rect, set_colour, soft_shade, star, stable_hue, text_centered)
from pieces import (badge_round, badge_shield, family_element, pattern_hex, rank_colour, rank_id_for_word, rank_pips)


def draw_item(ctx, w, h, sp, tables):
    row = tables["items"].get(sp.base, {})
    kind = row.get("t", 0) if row else 0
    rank = row.get("rk", 0) if row else 0
    name_text = str(row.get("n", "")) if row else ""
    glyph, ground, shape = palette.ITEM_KINDS.get(kind, palette.ITEM_KINDS[0])
    if not row:
        glyph, ground, shape = "question", palette.UI["neutral"], "round"
    low = name_text.lower()
    for word, g, colour in palette.ITEM_WORDS:
        if re.search(r"\b" + word, low):
            glyph = g or glyph
            ground = colour or ground
            break
    # Items of a Torqa family (parts, blueprints, data) take the family's element.
    for header_id, header in tables["torqa_headers"].items():
        if header.get("n") and header["n"].lower() in low:
            ground = family_element(tables, header_id)[0]
            break
    ring = rank_colour(tables, rank) if row else palette.RANK_NEUTRAL
    # Currency glyphs keep their own bright colour on a deep ground; others are light on theirs.
    bright = glyph in ("coin", "crystal", "bolt")
    ink = lighten(ground, 0.12) if bright else lighten(ground, 0.82)
    ground = mix(darken(ground, 0.45), UI["panel_bottom"], 0.55) if bright else darken(ground, 0.15)
    if shape == "shield":
        cx, cy, r = badge_shield(ctx, w, h, ground, ring)
    else:
        cx, cy, r = badge_round(ctx, w, h, ground, ring)
    glyphs.draw(ctx, glyph, cx, cy, r * 1.05, ink, lighten(ground, 0.35) if glyph == "potion" else None)
    if row and rank in (1, 2, 3):
        rank_pips(ctx, w / 2, h * 0.86, rank, ring, w * 0.045)


def draw_pack(ctx, w, h, sp, tables):
    item_id = next((i for i, s in sp.params.get("packs", {}).items() if s == sp.base), None)
    row = tables["items"].get(item_id, {}) if item_id else {}
    ring = rank_colour(tables, row.get("rk", 0)) if row else palette.RANK_NEUTRAL
    hue_colour = palette.fallback_colour(sp.base, 0.6, 0.9)
    cx, cy = w / 2, h / 2
    # A burst of light behind the box.
    ctx.save()
    for i in range(16):
        a0 = i * math.pi / 8
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, w * 0.5, a0, a0 + math.pi / 16)
        ctx.close_path()
    ctx.set_source(radial(cx, cy, 0, w * 0.5, [(0, alpha(lighten(ring, 0.4), 0.7)), (1, alpha(ring, 0))]))
    ctx.fill()
    ctx.restore()
    circle(ctx, cx, cy, w * 0.3)
    ctx.set_source(radial(cx, cy, 0, w * 0.32, [(0, alpha(ring, 0.55)), (1, alpha(ring, 0))]))
    ctx.fill()
    # The box: front, lid and ribbon.
    bx, by, bw, bh = w * 0.22, h * 0.42, w * 0.56, h * 0.4
    soft_shade(ctx, lambda c: rounded_rect(c, bx, by, bw, bh, w * 0.03), w * 0.03, strength=0.4, dy=h * 0.02)
    rounded_rect(ctx, bx, by, bw, bh, w * 0.03)
    ctx.set_source(linear(0, by, 0, by + bh, [(0, hue_colour), (1, darken(hue_colour, 0.45))]))
    ctx.fill()
    lx, ly, lw, lh = w * 0.18, h * 0.3, w * 0.64, h * 0.14
    rounded_rect(ctx, lx, ly, lw, lh, w * 0.03)
    ctx.set_source(linear(0, ly, 0, ly + lh, [(0, lighten(hue_colour, 0.25)), (1, darken(hue_colour, 0.15))]))
    ctx.fill()
    ribbon = lighten(ring, 0.1)
    ctx.rectangle(cx - w * 0.05, ly, w * 0.1, by + bh - ly)
    ctx.set_source(linear(cx - w * 0.05, 0, cx + w * 0.05, 0, [(0, darken(ribbon, 0.2)), (0.5, lighten(ribbon, 0.3)), (1, darken(ribbon, 0.2))]))
    ctx.fill()
    for s in (-1, 1):
        ctx.move_to(cx, ly)
        ctx.curve_to(cx + s * w * 0.05, ly - h * 0.16, cx + s * w * 0.22, ly - h * 0.14, cx + s * w * 0.12, ly)
        ctx.close_path()
        fill_stroke(ctx, ribbon, darken(ribbon, 0.35), w * 0.012)
    gloss(ctx, lambda c: rounded_rect(c, bx, by, bw, bh, w * 0.03), bx, by, bw, bh, 0.25)
    if row:
        rank_pips(ctx, cx, h * 0.9, row.get("rk", 1), ring, w * 0.035)


# Top shapes by family: (ring radius, ring teeth, tooth depth, upper radius, upper height, cone
# length), in units of the sprite's size.
TOP_SHAPES = [
    (0.30, 0, 0.00, 0.17, 0.10, 0.30),
    (0.31, 6, 0.10, 0.15, 0.08, 0.26),
    (0.28, 3, 0.16, 0.19, 0.12, 0.24),
    (0.32, 8, 0.06, 0.14, 0.07, 0.32),
    (0.29, 5, 0.12, 0.18, 0.14, 0.22),
]
SQUASH = 0.32   # the tops are seen from a little above: circles become flat ellipses


def _ring_points(radius, teeth, depth, y, squash=SQUASH, steps=96, twist=0.0):
    pts = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        r = radius
        if teeth:
            phase = ((a + twist) * teeth / (2 * math.pi)) % 1.0
            r = radius * (1 - depth + depth * (1 - phase) ** 0.5)   # saw teeth, sharp on one side
        pts.append((r * math.cos(a), y + squash * r * math.sin(a)))
    return pts


def _draw_spinning_top(ctx, base, variant):
    """A top in units of its size, centred on (0, 0): cone and tip, the attack ring, the upper
    body and the spindle."""
    ring_r, teeth, depth, upper_r, upper_h, cone = TOP_SHAPES[variant % len(TOP_SHAPES)]
    ring_y, ring_t = 0.02, 0.05
    metal = rgb("#D9DEE8")
    tip_y = ring_y + ring_t + cone
    body_r = ring_r * 0.78
    # The cone and the tip.
    ctx.move_to(-body_r, ring_y + ring_t)
    ctx.curve_to(-body_r * 0.8, ring_y + ring_t + cone * 0.55, -0.05, tip_y - 0.05, 0, tip_y)
    ctx.curve_to(0.05, tip_y - 0.05, body_r * 0.8, ring_y + ring_t + cone * 0.55, body_r, ring_y + ring_t)
    ctx.close_path()
    ctx.set_source(linear(-body_r, 0, body_r, 0, [(0, darken(base, 0.6)), (0.35, darken(base, 0.05)),
                                                  (0.55, darken(base, 0.25)), (1, darken(base, 0.7))]))
    ctx.fill()
    polygon(ctx, [(-0.022, tip_y - 0.03), (0.022, tip_y - 0.03), (0, tip_y + 0.045)])
    ctx.set_source(linear(-0.02, 0, 0.02, 0, [(0, darken(metal, 0.5)), (0.5, metal), (1, darken(metal, 0.6))]))
    ctx.fill()
    # The ring: its side, then its face with teeth.
    ring_col = lighten(base, 0.35)
    side = _ring_points(ring_r, teeth, depth, ring_y + ring_t)
    face = _ring_points(ring_r, teeth, depth, ring_y)
    polygon(ctx, side)
    ctx.set_source(linear(-ring_r, 0, ring_r, 0, [(0, darken(ring_col, 0.65)), (0.4, darken(ring_col, 0.25)),
                                                  (1, darken(ring_col, 0.7))]))
    ctx.fill()
    for i in range(len(face)):   # the band between face and side
        j = (i + 1) % len(face)
        if face[i][1] >= ring_y - 0.001 or face[j][1] >= ring_y - 0.001:
            polygon(ctx, [face[i], face[j], side[j], side[i]])
    ctx.set_source(linear(-ring_r, 0, ring_r, 0, [(0, darken(ring_col, 0.55)), (0.45, darken(ring_col, 0.1)),
                                                  (1, darken(ring_col, 0.6))]))
    ctx.fill()
    polygon(ctx, face)
    ctx.set_source(radial(-ring_r * 0.3, ring_y - 0.05, 0, ring_r * 1.2, [(0, lighten(ring_col, 0.55)), (0.6, ring_col),
                                                                        (1, darken(ring_col, 0.35))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(0, 0, 0, 0.45)
    ctx.set_line_width(0.006)
    ctx.stroke()
    # The groove where the upper body sits.
    ellipse(ctx, 0, ring_y, upper_r * 1.18, upper_r * 1.18 * SQUASH)
    set_colour(ctx, alpha(darken(base, 0.6), 0.8))
    ctx.fill()
    # The upper body: a short wall and its face.
    top_y = ring_y - upper_h
    ctx.move_to(-upper_r, top_y)
    ctx.line_to(-upper_r * 1.1, ring_y)
    ctx.save()
    ctx.translate(0, ring_y)
    ctx.scale(1, SQUASH)
    ctx.arc_negative(0, 0, upper_r * 1.1, math.pi, 0)
    ctx.restore()
    ctx.line_to(upper_r, top_y)
    ctx.close_path()
    ctx.set_source(linear(-upper_r, 0, upper_r, 0, [(0, darken(base, 0.5)), (0.35, lighten(base, 0.15)),
                                                    (0.6, base), (1, darken(base, 0.55))]))
    ctx.fill()
    ellipse(ctx, 0, top_y, upper_r, upper_r * SQUASH)
    ctx.set_source(radial(-upper_r * 0.3, top_y - 0.02, 0, upper_r * 1.1, [(0, lighten(base, 0.6)), (1, base)]))
    ctx.fill()
    # A core gem on the face and the spindle above it.
    ellipse(ctx, 0, top_y, upper_r * 0.45, upper_r * 0.45 * SQUASH)
    ctx.set_source(radial(0, top_y, 0, upper_r * 0.45, [(0, lighten(base, 0.8)), (1, darken(base, 0.3))]))
    ctx.fill()
    rounded_rect(ctx, -0.022, top_y - 0.1, 0.044, 0.1, 0.015)
    ctx.set_source(linear(-0.022, 0, 0.022, 0, [(0, darken(metal, 0.45)), (0.5, metal), (1, darken(metal, 0.55))]))
    ctx.fill()
    ellipse(ctx, 0, top_y - 0.1, 0.022, 0.022 * SQUASH)
    set_colour(ctx, lighten(metal, 0.3))
    ctx.fill()


def draw_top(ctx, w, h, sp, tables):
    detail = tables["torqa_details"].get(sp.base)
    s = min(w, h)
    cx, cy = w / 2, h / 2
    if detail:
        header_id = detail.get("h", "")
        base, _ = family_element(tables, header_id)
        rank = detail.get("rk", 1)
        ring = rank_colour(tables, rank)
        headers = list(tables["torqa_headers"])
        variant = headers.index(header_id) if header_id in headers else int(stable_hue(header_id) * 97)
    else:
        base, rank, ring, variant = palette.UI["neutral"], 0, palette.RANK_NEUTRAL, 0
    # The backdrop: a round arena glowing in the element's colour, the rank as its border.
    r = s * 0.47
    soft_shade(ctx, lambda c: circle(c, cx, cy, r), s * 0.025, strength=0.4, dy=s * 0.012)
    circle(ctx, cx, cy, r)
    ctx.set_source(linear(0, cy - r, 0, cy + r, [(0, lighten(ring, 0.4)), (0.5, ring), (1, darken(ring, 0.45))]))
    ctx.fill()
    border = s * (0.03 + 0.012 * max(rank, 1))
    circle(ctx, cx, cy, r - border)
    ctx.set_source(radial(cx, cy * 0.95, 0, r, [(0, mix(darken(base, 0.35), UI["panel_inner"], 0.4)), (1, UI["panel_inner"])]))
    ctx.fill()
    if rank >= 2:   # studs on the border of the higher ranks
        for i in range(4 if rank == 2 else 8):
            a = -math.pi / 2 + i * 2 * math.pi / (4 if rank == 2 else 8)
            px, py = cx + (r - border / 2) * math.cos(a), cy + (r - border / 2) * math.sin(a)
            star(ctx, px, py, border * 0.9, border * 0.4, 4, a) if rank == 3 else circle(ctx, px, py, border * 0.4)
            fill_stroke(ctx, lighten(ring, 0.6), darken(ring, 0.5), 1.0)
    # Spin lines behind the top.
    ctx.save()
    ctx.translate(cx, cy + s * 0.02)
    ctx.scale(1, 0.35)
    for i, rr in enumerate((0.36, 0.41)):
        ctx.arc(0, 0, s * rr, math.pi * (0.1 + i * 0.1), math.pi * (0.9 - i * 0.05))
        ctx.set_source_rgba(1, 1, 1, 0.25 - i * 0.08)
        ctx.set_line_width(s * 0.012)
        ctx.stroke()
    ctx.restore()
    ground_y = cy + s * 0.37
    ellipse(ctx, cx, ground_y, s * 0.22, s * 0.22 * 0.22)
    ctx.set_source(radial(cx, ground_y, 0, s * 0.22, [(0, (0, 0, 0, 0.5)), (1, (0, 0, 0, 0))]))
    ctx.fill()
    # The top itself, drawn in units of s from its centre.
    ctx.save()
    ctx.translate(cx, cy - s * 0.075)
    ctx.scale(s * 1.12, s * 1.12)
    _draw_spinning_top(ctx, base, variant)
    ctx.restore()
    if rank >= 3:   # a crown of light over a Giga
        star(ctx, cx, cy - s * 0.38, s * 0.06, s * 0.025)
        fill_stroke(ctx, lighten(ring, 0.5), darken(ring, 0.4), 1.2)
    if not detail:
        glyphs.draw(ctx, "question", cx, cy - s * 0.05, s * 0.35, UI["ink"])


def draw_skill(ctx, w, h, sp, tables):
    header = tables["skill_headers"].get(sp.base, {})
    name_text = str(header.get("n", sp.base))
    family = tables.skill_family.get(sp.base, "")
    base, glyph = family_element(tables, family, name_text) if family else (None, None)
    if not base:
        key = palette.element_for_words(name_text)
        base, glyph = palette.element(key) if key else (palette.fallback_colour(sp.base), "fist")
    low = name_text.lower()
    if "basic" in low or "attack" in low:
        base, glyph = rgb("#B8C2D6"), "fist"
    elif "orbit" in low:
        glyph = "orbit"
    elif "repair" in low:
        glyph = "heart"
    x, y, sw, sh, r = w * 0.06, h * 0.06, w * 0.88, h * 0.88, w * 0.2
    soft_shade(ctx, lambda c: rounded_rect(c, x, y, sw, sh, r), w * 0.04, strength=0.4, dy=h * 0.02)
    rounded_rect(ctx, x, y, sw, sh, r)
    ctx.set_source(linear(0, y, 0, y + sh, [(0, lighten(base, 0.2)), (1, darken(base, 0.5))]))
    ctx.fill()
    ix = w * 0.06
    rounded_rect(ctx, x + ix, y + ix, sw - 2 * ix, sh - 2 * ix, r * 0.7)
    ctx.set_source(radial(w / 2, h * 0.45, 0, w * 0.45, [(0, darken(base, 0.15)), (1, darken(base, 0.65))]))
    ctx.fill()
    burst = "burst" in low
    if burst:
        star(ctx, w / 2, h / 2, w * 0.4, w * 0.22, 8)
        set_colour(ctx, alpha(lighten(base, 0.3), 0.35))
        ctx.fill()
    glyphs.draw(ctx, glyph, w / 2, h * 0.47, w * 0.5, lighten(base, 0.75), darken(base, 0.2))
    level = 2 if re.search(r"\bii\b", low) else 3 if "iii" in low.split() else 0
    if level:
        rank_pips(ctx, w / 2, h * 0.83, level, lighten(base, 0.6), w * 0.04)
    gloss(ctx, lambda c: rounded_rect(c, x, y, sw, sh, r), x, y, sw, sh, 0.18)
    if header.get("a") == 3:   # passive skills: a ring around the tile
        rounded_rect(ctx, x + 2, y + 2, sw - 4, sh - 4, r)
        set_colour(ctx, alpha(UI["gold"], 0.9))
        ctx.set_line_width(w * 0.025)
        ctx.stroke()


def draw_codex(ctx, w, h, sp, tables):
    row = tables["codexes"].get(sp.base, {})
    key = palette.element_for_words(str(row.get("n", "")))
    base = palette.element(key)[0] if key else palette.fallback_colour(sp.base)
    cx, cy, r = badge_shield(ctx, w, h, darken(base, 0.25), UI["gold"])
    glyphs.draw(ctx, "book", cx, cy, r * 1.05, lighten(base, 0.3), lighten(UI["gold"], 0.2))


def draw_companion(ctx, w, h, sp, tables):
    row = tables["vovozuv_headers"].get(sp.base, {})
    key = palette.element_for_words(str(row.get("n", "")) + " " + str(row.get("d", "")))
    base = palette.element(key)[0] if key else palette.fallback_colour(sp.base)
    item = tables["items"].get(row.get("spid", ""), {})
    ring = rank_colour(tables, item.get("rk", 0)) if item else palette.RANK_NEUTRAL
    cx, cy, r = badge_round(ctx, w, h, darken(base, 0.3), ring)
    glyphs.draw(ctx, "drone", cx, cy, r * 1.1, lighten(base, 0.7), lighten(base, 0.2))


def draw_trail(ctx, w, h, sp, tables):
    row = tables["trail_headers"].get(sp.base, {})
    base = palette.fallback_colour(str(row.get("n", sp.base)), 0.55, 0.95)
    item = tables["items"].get(row.get("oid", ""), {})
    ring = rank_colour(tables, item.get("rk", 0)) if item else palette.RANK_NEUTRAL
    cx, cy, r = badge_round(ctx, w, h, darken(base, 0.55), ring)
    glyphs.draw(ctx, "comet", cx, cy, r * 1.1, lighten(base, 0.5), base)


def draw_background(ctx, w, h, sp, tables):
    header_id = next((i for i, hd in tables["torqa_headers"].items() if hd.get("b") == sp.base), None)
    if header_id:
        base = family_element(tables, header_id)[0]
    else:
        base = palette.fallback_colour(sp.base, 0.5, 0.7)
    ctx.set_source(linear(0, 0, w * 0.35, h, [(0, mix(darken(base, 0.45), UI["panel_bottom"], 0.35)),
                                              (1, darken(UI["panel_inner"], 0.3))]))
    ctx.paint()
    gx, gy = w * 0.68, h * 0.42
    ctx.set_source(radial(gx, gy, 0, w * 0.55, [(0, alpha(base, 0.55)), (0.5, alpha(base, 0.15)), (1, alpha(base, 0))]))
    ctx.paint()
    pattern_hex(ctx, 0, 0, w, h, h / 12, alpha(lighten(base, 0.5), 0.06), max(1.0, h / 400))
    # Arena rings around the glow.
    ctx.save()
    ctx.translate(gx, gy + h * 0.2)
    ctx.scale(1, 0.32)
    for i in range(4):
        circle(ctx, 0, 0, w * (0.18 + 0.12 * i))
        ctx.set_source_rgba(*lighten(base, 0.4)[:3], 0.1 - i * 0.02)
        ctx.set_line_width(h / 180)
        ctx.stroke()
    ctx.restore()
    ctx.set_source(radial(w / 2, h / 2, h * 0.3, w * 0.75, [(0, (0, 0, 0, 0)), (1, (0, 0, 0, 0.45))]))
    ctx.paint()


def avatar_colours(n):
    hue = (n * 0.382) % 1.0
    return hsv(hue, 0.55, 0.85), hsv(hue + 0.5, 0.65, 1.0)


def draw_helmet(ctx, cx, cy, s, n):
    body, visor = avatar_colours(n)
    # Antennae.
    for i in range(1 + n % 2):
        x = cx + (0 if n % 2 == 0 else (-0.12 + 0.24 * i) * s)
        ctx.move_to(x, cy - s * 0.28)
        ctx.line_to(x + s * 0.03, cy - s * 0.42)
        set_colour(ctx, darken(body, 0.35))
        ctx.set_line_width(s * 0.03)
        ctx.stroke()
        circle(ctx, x + s * 0.03, cy - s * 0.44, s * 0.04)
        set_colour(ctx, visor)
        ctx.fill()
    # Shoulders.
    ctx.move_to(cx - s * 0.4, cy + s * 0.5)
    ctx.curve_to(cx - s * 0.38, cy + s * 0.22, cx + s * 0.38, cy + s * 0.22, cx + s * 0.4, cy + s * 0.5)
    ctx.close_path()
    ctx.set_source(linear(0, cy + s * 0.2, 0, cy + s * 0.5, [(0, darken(body, 0.2)), (1, darken(body, 0.55))]))
    ctx.fill()
    # Head.
    rounded_rect(ctx, cx - s * 0.27, cy - s * 0.3, s * 0.54, s * 0.52, s * 0.2)
    ctx.set_source(linear(cx - s * 0.27, 0, cx + s * 0.27, 0, [(0, lighten(body, 0.2)), (1, darken(body, 0.35))]))
    ctx.fill()
    style = n % 3
    if style == 0:
        rounded_rect(ctx, cx - s * 0.2, cy - s * 0.13, s * 0.4, s * 0.14, s * 0.07)
        set_colour(ctx, visor)
        ctx.fill()
    elif style == 1:
        for dx in (-0.1, 0.1):
            circle(ctx, cx + dx * s, cy - s * 0.06, s * 0.06)
            set_colour(ctx, visor)
            ctx.fill()
    else:
        circle(ctx, cx, cy - s * 0.06, s * 0.1)
        set_colour(ctx, visor)
        ctx.fill()
        circle(ctx, cx, cy - s * 0.06, s * 0.04)
        set_colour(ctx, lighten(visor, 0.7))
        ctx.fill()
    rounded_rect(ctx, cx - s * 0.1, cy + s * 0.08, s * 0.2, s * 0.04, s * 0.02)
    set_colour(ctx, darken(body, 0.45))
    ctx.fill()


def _avatar_number(name):
    m = re.match(r"^a(\d+)", name)
    return int(m.group(1)) if m else 1


def draw_avatar(ctx, w, h, sp, tables):
    n = _avatar_number(sp.base)
    body, visor = avatar_colours(n)
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.46
    soft_shade(ctx, lambda c: circle(c, cx, cy, r), r * 0.06, strength=0.35, dy=r * 0.04)
    circle(ctx, cx, cy, r)
    ctx.set_source(linear(0, cy - r, 0, cy + r, [(0, rgb("#E9EEF8")), (1, rgb("#8893A8"))]))
    ctx.fill()
    circle(ctx, cx, cy, r * 0.9)
    ctx.set_source(radial(cx, cy - r * 0.3, 0, r, [(0, lighten(mix(body, UI["panel_top"], 0.6), 0.2)), (1, UI["panel_bottom"])]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    draw_helmet(ctx, cx, cy + r * 0.12, r * 1.6, n)
    ctx.restore()


def draw_avatar_bg(ctx, w, h, sp, tables):
    n = _avatar_number(sp.base)
    body, visor = avatar_colours(n)
    shape = lambda c: rounded_rect(c, w * 0.04, h * 0.04, w * 0.92, h * 0.92, w * 0.12)
    soft_shade(ctx, shape, w * 0.03, strength=0.35, dy=h * 0.015)
    shape(ctx)
    ctx.set_source(linear(0, 0, 0, h, [(0, lighten(mix(body, UI["panel_top"], 0.5), 0.1)), (1, UI["panel_inner"])]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    pattern_hex(ctx, 0, 0, w, h, w / 10, alpha(lighten(body, 0.5), 0.12), max(1.0, w / 160))
    ctx.set_source(radial(w / 2, h * 0.45, 0, w * 0.5, [(0, alpha(visor, 0.35)), (1, alpha(visor, 0))]))
    ctx.paint()
    draw_helmet(ctx, w / 2, h * 0.55, w * 0.75, n)
    ctx.restore()
    shape(ctx)
    set_colour(ctx, alpha(lighten(body, 0.4), 0.9))
    ctx.set_line_width(w * 0.02)
    ctx.stroke()


def draw_tier(ctx, w, h, sp, tables):
    low = sp.base.lower()
    metal_key = next((k for k in palette.TIERS if k in low), None)
    metal = palette.TIERS.get(metal_key, palette.fallback_colour(sp.base))
    elite = "elite" in low
    cx, cy = w / 2, h * 0.5
    s = min(w, h)
    if elite:   # wings
        for side in (-1, 1):
            for i in range(3):
                ctx.save()
                ctx.translate(cx + side * s * 0.28, cy + s * 0.02)
                ctx.rotate(side * (0.5 - i * 0.35))
                ctx.scale(side, 1)
                ctx.move_to(0, 0)
                ctx.curve_to(s * 0.12, -s * 0.08, s * 0.2, -s * 0.02, s * 0.2, s * 0.03)
                ctx.curve_to(s * 0.12, s * 0.06, s * 0.05, s * 0.05, 0, 0.03 * s)
                ctx.close_path()
                ctx.restore()
                fill_stroke(ctx, lighten(metal, 0.25 - i * 0.1), darken(metal, 0.5), 1.0)
    sides = 6 if metal_key != "diamond" else 4
    r = s * (0.34 if elite else 0.4)
    shape = lambda c: regular_polygon(c, cx, cy, r, sides, -math.pi / 2)
    soft_shade(ctx, shape, s * 0.03, strength=0.4, dy=s * 0.015)
    shape(ctx)
    ctx.set_source(linear(0, cy - r, 0, cy + r, [(0, lighten(metal, 0.45)), (0.5, metal), (1, darken(metal, 0.45))]))
    ctx.fill()
    regular_polygon(ctx, cx, cy, r * 0.78, sides, -math.pi / 2)
    ctx.set_source(radial(cx, cy - r * 0.2, 0, r, [(0, lighten(metal, 0.2)), (1, darken(metal, 0.5))]))
    ctx.fill()
    star(ctx, cx, cy, r * 0.5, r * 0.22)
    fill_stroke(ctx, lighten(metal, 0.6), darken(metal, 0.55), max(1.0, s * 0.012))
    gloss(ctx, shape, cx - r, cy - r, 2 * r, 2 * r, 0.3)


STATUS = [
    ("dmg", "sword"), ("def", "shield"), ("spd", "speed"), ("dot", "flame"), ("hot", "heart"),
    ("confuse", "spiral"), ("ghost", "ghost"), ("stun", "stars"), ("silence", "mute"), ("invincible", "star_shield"),
]


def draw_status(ctx, w, h, sp, tables):
    low = sp.base.lower()
    glyph = next((g for k, g in STATUS if k in low), "question")
    good = low.endswith("_up") or "hot" in low or "invincible" in low or "ghost" in low
    bad = low.endswith("_down") or any(k in low for k in ("dot", "stun", "silence", "confuse"))
    ground = rgb("#2FA35A") if good and not bad else rgb("#C8413B") if bad else rgb("#5B6A86")
    cx, cy, r = badge_round(ctx, w, h, darken(ground, 0.1), lighten(ground, 0.35), inset=0.04)
    glyphs.draw(ctx, glyph, cx, cy, r * 1.1, rgb("#FFFFFF"), darken(ground, 0.3))
    if low.endswith("_up") or low.endswith("_down"):
        ax, ay, ar = w * 0.76, h * 0.76, w * 0.2
        circle(ctx, ax, ay, ar)
        fill_stroke(ctx, rgb("#FFFFFF"), darken(ground, 0.3), max(1.0, w * 0.03))
        glyphs.draw(ctx, "up" if low.endswith("_up") else "down", ax, ay, ar * 1.3, ground, shadow=False)


def draw_rank(ctx, w, h, sp, tables):
    word = sp.base.split("_", 1)[1].lower()
    rid = rank_id_for_word(tables, word) or 0
    colour = rank_colour(tables, rid)
    cx, cy, r = badge_round(ctx, w, h, darken(colour, 0.45), colour, inset=0.04)
    count = max(1, min(3, rid)) if rid else 1
    # One star for the first rank; two side by side, or three in an arc, for the higher ones.
    spots = {1: [(0, 0, 0.55)], 2: [(-0.3, 0.02, 0.36), (0.3, 0.02, 0.36)],
             3: [(-0.38, 0.12, 0.3), (0, -0.14, 0.34), (0.38, 0.12, 0.3)]}[count]
    for dx, dy, size in spots:
        star(ctx, cx + dx * r, cy + dy * r, r * size, r * size * 0.45)
        fill_stroke(ctx, lighten(colour, 0.5), darken(colour, 0.6), max(1.0, w * 0.015))


def draw_rank_glow(ctx, w, h, sp, tables):
    letter = sp.base.split("_")[1]
    rid = rank_id_for_word(tables, letter) or 0
    colour = rank_colour(tables, rid)
    cx, cy = w / 2, h / 2
    ctx.set_source(radial(cx, cy, 0, w * 0.5, [(0, alpha(lighten(colour, 0.4), 0.9)), (0.45, alpha(colour, 0.45)), (1, alpha(colour, 0))]))
    ctx.paint()
    regular_polygon(ctx, cx, cy, w * 0.3, 6, -math.pi / 2)
    ctx.set_source(linear(0, cy - w * 0.3, 0, cy + w * 0.3, [(0, lighten(colour, 0.5)), (1, darken(colour, 0.4))]))
    ctx.fill()
    name = tables.rank_name(rid) or letter
    text_centered(ctx, name[:1].upper(), cx, cy, w * 0.32, rgb("#FFFFFF"), outline=(darken(colour, 0.6), w * 0.03))


def draw_arena_rank(ctx, w, h, sp, tables):
    """The arena's rank badge "rondix_rank_N": a shield in the rank's metal with N chevrons (a dot for
    the first rank); the two highest have three chevrons under one or two stars."""
    m = re.search(r"(\d+)$", sp.base)
    index = min(int(m.group(1)) if m else 0, len(palette.ARENA_RANKS) - 1)
    metal = palette.ARENA_RANKS[index]
    cx, cy, r = badge_shield(ctx, w, h, darken(metal, 0.5), metal)
    stars = max(0, index - 4)
    chevrons = 3 if stars else index
    band, drop, thick = r * 0.27, r * 0.28, r * 0.15
    top = cy - drop * 0.5 - (chevrons - 1) * band * 0.5 + (band * 0.6 if stars else 0)
    for i in range(chevrons):
        y = top + i * band
        polygon(ctx, [(cx - r * 0.55, y), (cx, y + drop), (cx + r * 0.55, y),
                      (cx + r * 0.55, y + thick), (cx, y + drop + thick), (cx - r * 0.55, y + thick)])
        fill_stroke(ctx, lighten(metal, 0.45), darken(metal, 0.65), max(1.0, w * 0.012))
    if index == 0:
        circle(ctx, cx, cy + r * 0.05, r * 0.2)
        fill_stroke(ctx, lighten(metal, 0.4), darken(metal, 0.65), max(1.0, w * 0.012))
    for k in range(stars):
        star(ctx, cx + (k - (stars - 1) / 2) * r * 0.5, top - r * 0.3, r * 0.22, r * 0.1)
        fill_stroke(ctx, lighten(metal, 0.6), darken(metal, 0.65), max(1.0, w * 0.012))


def draw_skin(ctx, w, h, sp, tables):
    m = re.search(r"(\d+)$", sp.base)
    n = int(m.group(1)) if m else 0
    a, b = hsv(n * 0.137, 0.6, 0.95), hsv(n * 0.137 + 0.45, 0.5, 0.55)
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.46
    circle(ctx, cx, cy, r)
    ctx.set_source(linear(0, 0, w, h, [(0, a), (1, b)]))
    ctx.fill()
    ctx.save()
    circle(ctx, cx, cy, r)
    ctx.clip()
    for i in range(-6, 7):
        ctx.move_to(cx + i * r * 0.3 - r, cy - r)
        ctx.line_to(cx + i * r * 0.3 + r, cy + r)
    set_colour(ctx, alpha(lighten(a, 0.6), 0.3))
    ctx.set_line_width(r * 0.08)
    ctx.stroke()
    ctx.restore()
    circle(ctx, cx, cy, r * 0.2)
    set_colour(ctx, rgb("#E8EDF6"))
    ctx.fill()
    circle(ctx, cx, cy, r)
    set_colour(ctx, alpha(darken(b, 0.5), 0.9))
    ctx.set_line_width(r * 0.06)
    ctx.stroke()
