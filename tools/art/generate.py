#!/usr/bin/python3
"""Draws the sprite set: one PNG per sprite of assets/sprites/manifest.json, at its size, in the
style of its family (docs in tools/art/README.md).

Before drawing it completes the manifest: the sprites the data tables name are added with their
sheet, and every entry gets its size (and, for sliced families, its nine-slice border) where it
has none. The output depends on the inputs alone, so a rerun writes the same bytes.

    tools/art/generate.py            # update assets/sprites/ (manifest and pictures)
    tools/art/generate.py --check    # exit 1 when assets/sprites/ is not what a run would write
    tools/art/generate.py --out DIR  # write the manifest and pictures to DIR instead
"""
import argparse
import importlib.util
import multiprocessing
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

if importlib.util.find_spec("cairo") is None:
    sys.exit("generate: pycairo is missing: install python3-cairo (scripts/setup does) and run this with /usr/bin/python3")

import families  # noqa: E402
import inputs  # noqa: E402
import paint  # noqa: E402
import pngout  # noqa: E402

TINTABLE_PREFIX = "sample_"


def bad_name(name):
    return not name or "/" in name or "\\" in name or "\0" in name or name in (".", "..") or len(name) > 200


def complete_manifest(entries, tables):
    """Adds the table-named sprites that are missing and fills in sizes and borders; returns the
    sprites to draw."""
    known = {e["name"] for e in entries}
    table_family = {}
    for name, fam in tables.named_sprites():
        table_family.setdefault(name, fam)
        if name not in known:
            entries.append({"name": name, "sheet": inputs.TABLE_SHEETS[fam]})
            known.add(name)
    counts = inputs.sequences(known)
    sprites = []
    for e in entries:
        name = e["name"]
        if bad_name(name):
            raise SystemExit("generate: sprite name %r cannot be a file name" % name)
        fam = families.classify(name, table_family.get(name) or table_family.get(families.state_of(name)[0]))
        if fam == "top_background":
            fam = "background"
        if "size" not in e:
            e["size"] = list(families.SIZES.get(fam, families.SIZES["neutral"]))
        if not (isinstance(e["size"], list) and len(e["size"]) == 2 and all(isinstance(v, int) and 1 <= v <= 4096 for v in e["size"])):
            raise SystemExit("generate: the size of %r is not [width, height] in whole pixels from 1 to 4096" % name)
        size = (e["size"][0], e["size"][1])
        if "border" not in e:
            border = families.default_border(fam, size)
            if border:
                e["border"] = border
        border = e.get("border")
        if border is not None and not (isinstance(border, list) and len(border) == 4 and
                                       all(isinstance(v, (int, float)) and v >= 0 for v in border)):
            raise SystemExit("generate: the border of %r is not [left, bottom, right, top] of numbers >= 0" % name)
        m = inputs.NUMBERED.match(name)
        sprites.append(families.Sprite(name, fam, size, e.get("border"), tintable=name.startswith(TINTABLE_PREFIX),
                                       frames=counts.get(m.group(1), 1) if m else 1, packs=inputs.PACK_SPRITES))
    return sprites


_TABLES = None


def _init_worker(assets):
    global _TABLES
    _TABLES = inputs.Tables(assets)


def _render_in_worker(sprite):
    return render(sprite, _TABLES)


def render(sprite, tables):
    w, h = sprite.size
    opaque = sprite.family in families.OPAQUE
    surf, ctx = paint.surface(w, h, opaque)
    families.DRAWERS[sprite.family](ctx, w, h, sprite, tables)
    families.apply_state(surf, ctx, sprite)
    surf.flush()
    return pngout.encode(surf)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--assets", default=os.path.join(HERE, "..", "..", "assets"))
    parser.add_argument("--out", help="folder for the manifest and pictures (default: the assets' sprites folder)")
    parser.add_argument("--check", action="store_true", help="write nothing; fail when the sprites folder is stale")
    parser.add_argument("--only", nargs="*", help="draw only these names (for trying a family out)")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1), help="drawing processes")
    args = parser.parse_args()

    assets = os.path.abspath(args.assets)
    sprites_dir = os.path.join(assets, "sprites")
    out = os.path.abspath(args.out) if args.out else sprites_dir
    tables = inputs.Tables(assets)
    entries = inputs.read_manifest(assets)
    sprites = complete_manifest(entries, tables)
    manifest = inputs.manifest_text(entries).encode("utf-8")
    wanted = {s.name + ".png" for s in sprites}

    stale = []
    if args.check:
        with open(os.path.join(sprites_dir, "manifest.json"), "rb") as f:
            if f.read() != manifest:
                stale.append("manifest.json")
    else:
        os.makedirs(out, exist_ok=True)
        if not args.only:
            with open(os.path.join(out, "manifest.json"), "wb") as f:
                f.write(manifest)

    todo = [s for s in sprites if not args.only or s.name in args.only]
    # Each picture depends on its sprite alone, so drawing in several processes gives the same bytes.
    if args.jobs > 1 and len(todo) > 8:
        with multiprocessing.get_context("fork").Pool(args.jobs, _init_worker, (assets,)) as pool:
            pictures = pool.map(_render_in_worker, todo, chunksize=4)
    else:
        pictures = [render(s, tables) for s in todo]

    total = 0
    by_family = {}
    for sprite, data in zip(todo, pictures):
        total += len(data)
        by_family[sprite.family] = by_family.get(sprite.family, 0) + 1
        target = os.path.join(sprites_dir if args.check else out, sprite.name + ".png")
        old = None
        if os.path.isfile(target):
            with open(target, "rb") as f:
                old = f.read()
        if old == data:
            continue
        if args.check:
            stale.append(sprite.name + ".png")
            continue
        tmp = target + ".part"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, target)

    # Pictures of names that left the manifest go with them.
    if not args.only:
        folder = sprites_dir if args.check else out
        for file_name in sorted(os.listdir(folder)):
            if file_name.endswith(".png") and file_name not in wanted:
                if args.check:
                    stale.append(file_name + " (not in the manifest)")
                else:
                    os.remove(os.path.join(folder, file_name))

    summary = ", ".join("%s %d" % kv for kv in sorted(by_family.items()))
    print("generate: %d sprites (%s), %.1f KiB" % (sum(by_family.values()), summary, total / 1024.0))
    if stale:
        print("generate: out of date: " + ", ".join(stale[:20]) + (" ..." if len(stale) > 20 else ""))
        print("generate: run tools/art/generate.py and commit assets/sprites/")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
