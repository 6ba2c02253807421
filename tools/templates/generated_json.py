"""What the template generators share: how they write their files (JSON with a one-space indent,
UTF-8 kept as it is, a final newline, the folders made as needed, so every generated file looks
alike) and the English labels that texts named after a label key show until they fill themselves.
A template or style sheet also names the script that writes it ("generatedBy", right after its
format key), so a reader knows to change that script instead of the file."""
import json
import os
import sys

sys.dont_write_bytecode = True   # the helper modules imported here leave no caches in the tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from gen_sample_db import LABELS  # noqa: E402,F401  (the English labels, by key)

FORMAT_KEYS = ("template", "styleSheet")


def write_json(path, data, generated_by):
    """Writes `data` to `path`, making its folder; `generated_by` is the writing script's path
    from the repository root."""
    if next(iter(data), None) in FORMAT_KEYS:
        format_key = next(iter(data))
        marked = {format_key: data[format_key], "generatedBy": generated_by}
        marked.update((k, v) for k, v in data.items() if k != format_key)
        data = marked
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
