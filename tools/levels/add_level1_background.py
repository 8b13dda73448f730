#!/usr/bin/env python3
"""Adds the first level's backdrop (its theme's template from levelkit, e.g. "Background/Forest") to
its Tiled map, with a fresh object id from `nextobjectid`.

The first level is made by hand, not by a levelkit script, so its looks are added here. Run from
the repository root after taking main's map: python3 tools/levels/add_level1_background.py
Running it twice adds nothing (an object named "Background" is kept as it is)."""
import json
import sys

from add_level1_enemies import MAP, entry
from levelkit import BACKGROUNDS, LEVEL_THEMES, OPENING_VIEW_HEIGHT


def main():
    with open(MAP) as f:
        text = f.read()
    m = json.loads(text)
    height, tile, next_id = m["height"], m["tileheight"], m["nextobjectid"]
    layers = [l for l in m["layers"] if l["type"] == "objectgroup"]
    if any(o["name"] == "Background" for l in layers for o in l["objects"]):
        return 0
    hero = next(o for l in layers for o in l["objects"] if o["type"] == "Player")
    added = entry(next_id, "Background", BACKGROUNDS[LEVEL_THEMES[1]], hero["x"] / tile, OPENING_VIEW_HEIGHT, [],
                  height, tile)
    # The Objects layer's object list ends at the first "   ]" after its name.
    at = text.index('"objects": [', text.index('"name": "Objects"'))
    close = text.index("\n   ]", at)
    text = text[:close] + ",\n" + added + text[close:]
    text = text.replace(f'"nextobjectid": {next_id},', f'"nextobjectid": {next_id + 1},', 1)
    json.loads(text)  # still a map
    with open(MAP, "w") as f:
        f.write(text)
    print("added", BACKGROUNDS[LEVEL_THEMES[1]], "as object", next_id, "to", MAP)
    return 0


if __name__ == "__main__":
    sys.exit(main())
