"""How the template generators write their files: JSON with a one-space indent, UTF-8 and a final
newline. A template or style sheet also names the script that writes it ("generatedBy", right
after its format key), so a reader knows to change that script instead of the file."""
import json
import os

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
