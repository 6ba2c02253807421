"""Sprite families: which family a name belongs to (the table that names it, or its prefix and
words), the family's native size and nine-slice border, how it is drawn (game_art.py,
interface.py) and how a control-state suffix changes it."""
import re

import cairo

import game_art
import interface
from pieces import state_of


class Sprite:
    """One sprite to draw: its name, family, size, border (left, bottom, right, top) and what the
    family needs to know."""

    def __init__(self, name, family, size, border=None, **params):
        self.name = name
        self.base = state_of(name)[0]   # the name without a state suffix, for lookups
        self.family = family
        self.size = size
        self.border = border
        self.params = params


# Name rules for sprites no table names, first match wins: (pattern, family). Patterns are matched
# against the lower-case name.
RULES = [
    (r"^im\d+$", "item"),
    (r"^gd\d+$", "top"),
    (r"^sh\d+$", "skill"),
    (r"^cd\d+$", "codex"),
    (r"^pr_pack_", "pack"),
    (r"^a\d+_bg$", "avatar_bg"),
    (r"^a\d+$", "avatar"),
    (r"^tier_", "tier"),
    (r"^stats_", "status"),
    (r"^(circle|box)_", "rank"),
    (r"^button_[a-z]_glow$", "rank"),
    (r"^custom_\d+$", "skin"),
    (r"^rondix_rank_\d+$", "arena_rank"),
    (r"(loading|spinner).*_\d+$", "spinner"),
    (r"^frame", "frame"),
    (r"(panel|popup|window|dialog|card)", "panel"),
    (r"(field|input)", "field"),
    (r"(track|groove)", "track"),
    (r"(bar|fill|progress|slider)", "bar"),
    (r"(knob|handle|thumb)", "knob"),
    (r"(lamp|dot|light)", "lamp"),
    (r"(check|tick)", "check"),
    (r"(pattern|tile)", "pattern"),
    (r"(button|btn)", "button"),
    (r"(^|_)(icon|symbol|ic)(_|$)", "icon"),
    (r"^bg_", "background"),   # after the interface words: "bg_popup" is a panel
]

# Menu and header icons by the words in their names.


SIZES = {
    "item": (128, 128), "top": (256, 256), "skill": (128, 128), "codex": (128, 128), "companion": (128, 128),
    "trail": (128, 128), "pack": (192, 192), "avatar": (128, 128), "avatar_bg": (256, 256), "tier": (128, 128),
    "status": (64, 64), "background": (640, 360), "rank": (96, 96), "skin": (128, 128), "spinner": (96, 96),
    "frame": (160, 160), "panel": (128, 128), "field": (96, 48), "track": (64, 32), "bar": (64, 32),
    "knob": (64, 64), "lamp": (48, 48), "check": (48, 48), "pattern": (64, 64), "button": (192, 64), "icon": (96, 96),
    "arena_rank": (96, 96), "rank_frame": (160, 160), "rank_glow": (128, 128), "neutral": (128, 128),
}


def classify(name, table_family):
    """The family of a sprite named `name`; `table_family` is the family of the table that names
    it, if any."""
    low = state_of(name)[0].lower()   # "button_5_pressed" is a button like "button_5"
    family = table_family
    if not family:
        for pattern, fam in RULES:
            if re.search(pattern, low):
                family = fam
                break
    if family == "rank" and low.startswith("box_"):
        family = "rank_frame"
    if family == "rank" and low.startswith("button_"):
        family = "rank_glow"
    return family or "neutral"


def default_border(family, size):
    """The nine-slice border (left, bottom, right, top) of a sliced family at this size, or None."""
    w, h = size
    if family in ("panel", "frame", "rank_frame"):
        b = max(8, min(w, h) * 3 // 10)
        return [b, b, b, b]
    if family == "button":
        b = max(6, min(h * 3 // 8, w // 4))
        return [b, b, b, b]
    if family == "field":
        b = max(6, min(h // 3, w // 4))
        return [b, b, b, b]
    if family in ("bar", "track"):
        b = max(4, h // 2 - 2)
        return [b, b, b, b]
    return None


def apply_state(surface, ctx, sp):
    """The look of a control state named by the suffix ("_pressed", "_disabled", "_highlighted")
    for families that do not draw states themselves: darker, without colour, or lighter."""
    _, state = state_of(sp.name)
    if state == "normal" or sp.family == "button":
        return
    ctx.save()
    if state == "disabled" or state == "off":
        ctx.push_group()
        ctx.set_source_surface(surface)
        ctx.paint()
        ctx.set_operator(cairo.OPERATOR_HSL_SATURATION)
        ctx.set_source_rgb(0.5, 0.5, 0.5)
        ctx.paint()
        ctx.set_operator(cairo.OPERATOR_DEST_IN)   # back to the picture's own outline
        ctx.set_source_surface(surface)
        ctx.paint()
        grey = ctx.pop_group()
        ctx.set_operator(cairo.OPERATOR_SOURCE)
        ctx.set_source(grey)
        ctx.paint()
        ctx.set_operator(cairo.OPERATOR_ATOP)
        ctx.set_source_rgba(0, 0, 0, 0.15)
        ctx.paint()
    else:
        ctx.set_operator(cairo.OPERATOR_ATOP)   # only where the picture is
        ctx.set_source_rgba(0, 0, 0, 0.22) if state == "pressed" else ctx.set_source_rgba(1, 1, 1, 0.14)
        ctx.paint()
    ctx.restore()


DRAWERS = {
    "item": game_art.draw_item, "pack": game_art.draw_pack, "top": game_art.draw_top, "skill": game_art.draw_skill,
    "codex": game_art.draw_codex, "companion": game_art.draw_companion, "trail": game_art.draw_trail,
    "background": game_art.draw_background, "avatar": game_art.draw_avatar, "avatar_bg": game_art.draw_avatar_bg,
    "tier": game_art.draw_tier, "status": game_art.draw_status, "rank": game_art.draw_rank,
    "rank_glow": game_art.draw_rank_glow, "arena_rank": game_art.draw_arena_rank, "skin": game_art.draw_skin,
    "rank_frame": interface.draw_frame, "frame": interface.draw_frame, "panel": interface.draw_panel,
    "button": interface.draw_button, "field": interface.draw_field, "bar": interface.draw_bar,
    "track": interface.draw_track, "knob": interface.draw_knob, "lamp": interface.draw_lamp,
    "check": interface.draw_check, "pattern": interface.draw_pattern, "spinner": interface.draw_spinner,
    "icon": interface.draw_icon, "neutral": interface.draw_neutral,
}

OPAQUE = {"background"}
