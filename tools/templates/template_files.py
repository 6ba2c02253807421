"""What the template generators share: how they write their JSON (one indent a level, UTF-8 kept as
it is, a final newline, and the folders made as needed, so every generated file looks alike) and
the English labels that texts named after a label key show until they fill themselves."""
import json
import os
import sys

sys.dont_write_bytecode = True   # the helper modules imported here leave no caches in the tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from gen_sample_db import LABELS  # noqa: E402,F401  (the English labels, by key)


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
