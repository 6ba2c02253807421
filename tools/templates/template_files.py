"""How the template generators write their JSON: one indent a level, UTF-8 kept as it is, a final
newline, and the folders made as needed, so every generated file looks alike."""
import json
import os


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
