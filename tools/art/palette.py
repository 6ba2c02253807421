"""The colours of the set: the interface, the ranks (from the tables, with defaults), the elements
of the Torqa families and the kinds of items."""
from paint import hsv, rgb, stable_hue

# Interface: dark blue-grey panels, a bright blue for actions, gold for rewards.
UI = {
    "panel_top": rgb("#2C3550"),
    "panel_bottom": rgb("#1A2034"),
    "panel_edge": rgb("#6F86B8"),
    "panel_inner": rgb("#0F1322"),
    "field_top": rgb("#E9EDF5"),
    "field_bottom": rgb("#FFFFFF"),
    "field_edge": rgb("#8C9BBA"),
    "ink": rgb("#F4F7FF"),
    "dark_ink": rgb("#1B2030"),
    "gold": rgb("#FFC857"),
    "danger": rgb("#E0483E"),
    "neutral": rgb("#7D8598"),
    "track": rgb("#141826"),
}

# Buttons by the number in their name: 5 is the game's active look, 7 its grey one.
BUTTONS = {
    5: rgb("#2F7BEA"),
    7: rgb("#7A8294"),
}
BUTTON_CYCLE = [rgb("#2F7BEA"), rgb("#2FB36A"), rgb("#F08A24"), rgb("#D8433A"), rgb("#8E5BE0"), rgb("#1FA7B8")]

RANK_DEFAULTS = {1: rgb("#8FD3FF"), 2: rgb("#C77DFF"), 3: rgb("#FFC857")}
RANK_NEUTRAL = rgb("#B8C0CC")
# The arena's seven rank badges, lowest first: iron, bronze, silver, gold, jade, diamond, ruby.
ARENA_RANKS = [rgb("#8A939E"), rgb("#C8793A"), rgb("#C9D2DE"), rgb("#F6C343"), rgb("#3CC48A"), rgb("#7FE3FF"),
               rgb("#E0455A")]

TIERS = {
    "bronze": rgb("#C8793A"),
    "silver": rgb("#C9D2DE"),
    "gold": rgb("#F6C343"),
    "diamond": rgb("#7FE3FF"),
}

# Elements of the Torqa families, each with its colours, glyph and the words that point at it in
# names (family names, skill, codex and companion names).
ELEMENTS = {
    "wind": (rgb("#36C9A0"), "swirl", ["vortex", "gust", "gale", "breeze", "wind"]),
    "fire": (rgb("#FF6A3D"), "flame", ["cinder", "ember", "fire", "flame", "burn"]),
    "ice": (rgb("#6CCBFF"), "snowflake", ["glacier", "frost", "ice", "cold"]),
    "storm": (rgb("#5C7CFF"), "storm", ["tempest", "surge", "storm"]),
    "earth": (rgb("#C4894B"), "mountain", ["quake", "tremor", "stone", "earth"]),
    "light": (rgb("#FFE36E"), "sun", ["nova", "flare", "light", "radiance"]),
    "thorn": (rgb("#7BCB3A"), "thorns", ["thorn", "barb", "spike"]),
    "volt": (rgb("#FFC928"), "bolt", ["volt", "spark", "charge"]),
    "abyss": (rgb("#8D5CF0"), "vortex", ["abyss", "pull", "depth", "deep"]),
    "metal": (rgb("#9FB3C8"), "shield", ["aegis", "ward", "guardian", "shield"]),
    "air": (rgb("#A6F0E0"), "feather", ["zephyr", "drift", "air"]),
    "stone": (rgb("#7D7F96"), "gem", ["onyx", "bulwark", "skin"]),
    "sun": (rgb("#FF9F1C"), "sun", ["solaris", "blaze", "sun", "heart"]),
}

# The families of the sample tables, in the order they were made; families not listed take the
# element their name's words point at, or a colour of their own.
FAMILY_ELEMENTS = {
    "GH001": "wind", "GH002": "fire", "GH003": "ice", "GH004": "storm", "GH005": "earth", "GH006": "light",
    "GH007": "thorn", "GH008": "volt", "GH009": "abyss", "GH010": "metal", "GH011": "air", "GH012": "stone",
    "GH013": "sun",
}

# Item kinds (the item table's "t"): glyph, ground colour and shape.
ITEM_KINDS = {
    0: ("question", rgb("#6E7687"), "round"),
    1: ("potion", rgb("#D9485F"), "round"),
    2: ("gear", rgb("#8A97AD"), "shield"),
    3: ("coin", rgb("#F2B632"), "round"),
    4: ("bolt", rgb("#F5C518"), "round"),
    5: ("shield", rgb("#5D86C9"), "shield"),
    6: ("blueprint", rgb("#2E6FD1"), "round"),
    7: ("scroll", rgb("#C9A26B"), "round"),
    8: ("data", rgb("#2BB3C0"), "round"),
    9: ("chip", rgb("#4CAF7A"), "shield"),
    10: ("gift", rgb("#E2574C"), "round"),
    11: ("medal", rgb("#C0553A"), "round"),
    12: ("wrench", rgb("#8C7AE6"), "round"),
    13: ("drone", rgb("#3FB6A8"), "round"),
    14: ("comet", rgb("#6C63FF"), "round"),
    15: ("book", rgb("#A0522D"), "shield"),
}

# Words in item names that pick a glyph or colour of their own.
ITEM_WORDS = [
    ("crystal", "crystal", rgb("#49C6F2")),
    ("energy", "bolt", rgb("#F5C518")),
    ("health", None, rgb("#E0484F")),
    ("armour", None, rgb("#4C8BE0")),
    ("swift", None, rgb("#3FC46A")),
    ("fury", None, rgb("#F07A24")),
    ("titan", None, rgb("#F2C230")),
    ("coin", "coin", rgb("#F2B632")),
    ("rename", "ticket", None),
    ("horn", "horn", None),
    ("attack", "sword", None),
    ("speed", "speed", None),
    ("charge", "bolt", None),
    ("bit", "coin", rgb("#F2B632")),
]


def element(key):
    """(colour, glyph) of an element name."""
    colour, glyph, _ = ELEMENTS[key]
    return colour, glyph


def element_for_words(text):
    """The element whose words occur in `text` (lower case compared), or None."""
    low = text.lower()
    for key, (_, _, words) in ELEMENTS.items():
        if any(w in low for w in words):
            return key
    return None


def fallback_colour(name, s=0.55, v=0.85):
    return hsv(stable_hue(name), s, v)
