"""What the generator reads: the sprite manifest and the static data tables; and how it writes the
manifest back (one entry a line, keys in a fixed order) when it adds names, sizes or borders."""
import json
import os
import re

MANIFEST = "sprites/manifest.json"

# Sheets of the sprites the tables name, when the generator adds them to the manifest.
TABLE_SHEETS = {
    "item": "tp8",
    "top": "tp9",
    "skill": "tp10",
    "codex": "tp11",
    "companion": "tp12",
    "trail": "tp12",
    "top_background": "tp13",
    "rank": "tp14",
}

# The pack pictures that item ids stand for (ResourceManager::GetSprite maps them the same way), so
# a pack picture takes its colours from its item.
PACK_SPRITES = {
    "IM160": "pr_pack_ab", "IM161": "pr_pack_bk", "IM162": "pr_pack_cr", "IM163": "pr_pack_df",
    "IM164": "pr_pack_fs", "IM165": "pr_pack_ga", "IM166": "pr_pack_hs", "IM167": "pr_pack_im",
    "IM168": "pr_pack_mf", "IM169": "pr_pack_ps", "IM170": "pr_pack_rc", "IM171": "pr_pack_re",
    "IM172": "pr_pack_rt", "IM173": "pr_pack_ss", "IM191": "pr_pack_py", "IM192": "pr_pack_nv",
}

TABLE_FILES = {
    "items": "items.json", "ranks": "ranks.json", "item_types": "item_types.json",
    "torqa_headers": "torqa_headers.json", "torqa_details": "torqa_details.json",
    "skill_headers": "skill_headers.json", "codexes": "codexes.json",
    "vovozuv_headers": "vovozuv_headers.json", "trail_headers": "trail_headers.json",
}


class Tables:
    """The rows the art needs, by id. Every language folder is read (ids are shared); the first
    folder that has a row gives its texts, the default folder "DB" first."""

    def __init__(self, assets):
        self.rows = {key: {} for key in TABLE_FILES}
        base = os.path.join(assets, "Vexmar")
        folders = sorted(d for d in os.listdir(base) if d == "DB" or d.startswith("DB_")) if os.path.isdir(base) else []
        folders.sort(key=lambda d: (d != "DB", d))
        for folder in folders:
            for key, file_name in TABLE_FILES.items():
                path = os.path.join(base, folder, file_name)
                if not os.path.isfile(path):
                    continue
                with open(path, encoding="utf-8") as f:
                    data = json.load(f)
                for row in data.get("c", []):
                    if isinstance(row, dict) and "id" in row:
                        self.rows[key].setdefault(row["id"], row)
        # Which family each skill belongs to, from the Torqa that carry it.
        self.skill_family = {}
        for detail in self.rows["torqa_details"].values():
            for skill in str(detail.get("s", "")).split(","):
                if skill and skill not in self.skill_family:
                    self.skill_family[skill] = detail.get("h", "")

    def __getitem__(self, key):
        return self.rows[key]

    def rank_name(self, rank_id):
        row = self.rows["ranks"].get(rank_id)
        return row.get("n", "") if row else ""

    def named_sprites(self):
        """(name, family key) of every sprite the tables name, in a stable order."""
        out = []
        pack_ids = set(PACK_SPRITES)
        for item_id in self.rows["items"]:
            if item_id not in pack_ids:   # those show their pack picture, never their own
                out.append((item_id, "item"))
        out += [(i, "top") for i in self.rows["torqa_details"]]
        out += [(i, "skill") for i in self.rows["skill_headers"]]
        out += [(i, "codex") for i in self.rows["codexes"]]
        out += [(i, "companion") for i in self.rows["vovozuv_headers"]]
        out += [(i, "trail") for i in self.rows["trail_headers"]]
        for header in self.rows["torqa_headers"].values():
            if header.get("b"):
                out.append((header["b"], "top_background"))
        for rank in self.rows["ranks"].values():
            low = str(rank.get("n", "")).lower()
            if low:
                out += [("circle_" + low, "rank"), ("box_" + low, "rank"), ("button_%s_glow" % low[0], "rank")]
        return out


def read_manifest(assets):
    with open(os.path.join(assets, MANIFEST), encoding="utf-8") as f:
        data = json.load(f)
    entries = []
    by_name = {}
    for raw in data["sprites"]:
        entry = {"name": raw} if isinstance(raw, str) else dict(raw)
        if not isinstance(entry.get("name"), str):
            raise SystemExit("generate: a manifest entry has no name: %r" % (raw,))
        first = by_name.get(entry["name"])
        if first is not None:
            # A name listed twice (two branches adding it) keeps its first place; keys only the
            # later entry has are taken over.
            for key, value in entry.items():
                first.setdefault(key, value)
            continue
        by_name[entry["name"]] = entry
        entries.append(entry)
    return entries


KEY_ORDER = ["name", "sheet", "size", "border"]


def manifest_text(entries):
    lines = []
    for e in entries:
        ordered = {k: e[k] for k in KEY_ORDER if k in e}
        ordered.update({k: v for k, v in e.items() if k not in ordered})
        lines.append("    " + json.dumps(ordered, ensure_ascii=False))
    return '{\n  "sprites": [\n' + ",\n".join(lines) + "\n  ]\n}\n"


NUMBERED = re.compile(r"^(.*?)(\d+)$")


def sequences(names):
    """For names ending in a number, the count of names that share the rest: the frames of an
    animation ("loading_torqa_1" ... "loading_torqa_6")."""
    counts = {}
    for n in names:
        m = NUMBERED.match(n)
        if m:
            counts[m.group(1)] = max(counts.get(m.group(1), 0), int(m.group(2)))
    return counts
