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


def main():
    path = os.path.join(ROOT, "content", "scenes", "MainScene.scene.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    registry = next(c for o in scene["objects"] for c in o.get("components", [])
                    if c["type"] == "AssetManager")
    registry["fields"] = {
        "scriptJSONAssets": names("dialogue", ".json"),
        "spriteAssets": names("sprites/portraits", ".png") + names("sprites/logos", ".png")}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(f"{len(registry['fields']['scriptJSONAssets'])} scripts and "
          f"{len(registry['fields']['spriteAssets'])} sprites in {path}")


if __name__ == "__main__":
    main()
