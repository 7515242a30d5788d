#!/usr/bin/env python3
"""Lists every compiled dialogue script and every portrait and logo in the main scene's asset
registry (content/scenes/MainScene.scene.json), the registry the dialogue runner looks scripts
and portraits up in. Run it after adding a script or a portrait.

    tools/dialogue/fill_asset_registry.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def names(folder, ext):
    return sorted(f[:-len(ext)] for f in os.listdir(os.path.join(ROOT, "content", folder))
                  if f.endswith(ext))


def wrapped(key, values, indent):
    """`"key": [...]` with the names wrapped at 100 columns, in the file's own style."""
    lines, line = [], indent + f'"{key}": ['
    for i, value in enumerate(values):
        item = json.dumps(value) + ("," if i < len(values) - 1 else "]")
        if len(line) + len(item) + 1 > 100:
            lines.append(line.rstrip())
            line = indent + "  "
        line += item + " "
    lines.append(line.rstrip())
    return "\n".join(lines)


def main():
    path = os.path.join(ROOT, "content", "scenes", "MainScene.scene.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    scripts = names("dialogue", ".json")
    sprites = names("sprites/portraits", ".png") + names("sprites/logos", ".png")
    # Only the registry's entry is rewritten; the rest of the hand-written file stays as it is.
    start = text.index('{"type": "AssetManager"')
    end = start
    depth = 0
    for end in range(start, len(text)):
        depth += {"{": 1, "}": -1}.get(text[end], 0)
        if depth == 0:
            break
    indent = " " * (start - text.rindex("\n", 0, start) - 1 + 2)
    entry = ('{"type": "AssetManager", "fields": {\n' + wrapped("scriptJSONAssets", scripts, indent)
             + ",\n" + wrapped("spriteAssets", sprites, indent) + "}}")
    text = text[:start] + entry + text[end + 1:]
    json.loads(text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"{len(scripts)} scripts and {len(sprites)} sprites in {path}")


if __name__ == "__main__":
    main()
