#!/usr/bin/env python3
"""Adds the first level's enemies to its Tiled map, with fresh object ids from `nextobjectid`.

Run from the repository root after taking main's map: python3 tools/levels/add_level1_enemies.py
Running it twice adds nothing (objects already named like ours are kept as they are). Everything
sits past the saw lane, off the routes the first level's recorded replays walk.
"""
import json
import sys

MAP = "content/resources/LevelMap/Final Level/Level Map 1.tmj"

# name, template, x, y (world units, y up: the feet of grounded enemies), properties
ENEMIES = [
    # Between the block and the far wall, passing under the hanging wall.
    ("Goblin", "Enemies/Walker", 58.0, 4.0, [("SmartEnemyGrounded.patrolLimitLeft", "float", 5),
                                            ("SmartEnemyGrounded.patrolLimitRight", "float", 8)]),
    # Under the high block (the dark tunnel), walking out to the pit's edge.
    ("Ogre", "Enemies/Brute", 80.0, 4.0, [("EnemyGrounded.localLimitLeft", "float", 8),
                                          ("EnemyGrounded.localLimitRight", "float", 7.5)]),
    # On the high block, by the key: it shoots along the block.
    ("Archer", "Enemies/Archer", 82.0, 9.0, [("SmartEnemyGrounded.patrolLimitLeft", "float", 4),
                                             ("SmartEnemyGrounded.patrolLimitRight", "float", 4)]),
    # Over the pit: it stings the hero in the middle of the jump.
    ("Hornet", "Enemies/Flyer", 90.0, 7.0, []),
    # Behind the key gate, guarding the item block and the treasure box.
    ("Grenadier", "Enemies/Bomber", 101.0, 4.0, [("SmartEnemyGrounded.patrolLimitLeft", "float", 2),
                                                 ("SmartEnemyGrounded.patrolLimitRight", "float", 4)]),
]


def entry(oid, name, template, x, y, props, height, tile, polyline=None):
    """One object written the way the map writes its objects, so the diff is only what we add.
    With `polyline` (points in world units, relative to (x, y), y up) it is a path, not a point."""
    fields = [("id", oid), ("name", name), ("type", template), ("x", round(x * tile)), ("y", round((height - y) * tile)),
              ("width", 0), ("height", 0), ("rotation", 0), ("visible", True)]
    if polyline:
        fields.append(("polyline", [{"x": round(px * tile), "y": round(-py * tile)} for px, py in polyline]))
    else:
        fields.append(("point", True))
    lines = ["    {"] + [f"     {json.dumps(k)}: {json.dumps(v)}," for k, v in fields]
    if props:
        lines.append('     "properties": [')
        lines.append(",\n".join("      {" + f'"name": {json.dumps(n)}, "type": {json.dumps(t)}, "value": {json.dumps(v)}' + "}"
                                for n, t, v in props))
        lines.append("     ]")
    else:
        lines[-1] = lines[-1].rstrip(",")
    lines.append("    }")
    return "\n".join(lines)


def add_objects(objects):
    """Appends `objects` (name, template, x, y, properties[, polyline]) to the map's Objects layer,
    skipping names the map already has."""
    with open(MAP) as f:
        text = f.read()
    m = json.loads(text)
    height, tile, next_id = m["height"], m["tileheight"], m["nextobjectid"]
    layer = next(l for l in m["layers"] if l["type"] == "objectgroup" and l["name"] == "Objects")
    have = {o["name"] for o in layer["objects"]}
    added = []
    for name, template, x, y, props, *polyline in objects:
        if name in have:
            continue
        added.append(entry(next_id, name, template, x, y, props, height, tile, *polyline))
        next_id += 1
    if not added:
        return 0
    # The Objects layer's object list ends at the first "   ]" after its name.
    at = text.index('"name": "Objects"')
    at = text.index('"objects": [', at) if text.find('"objects": [', at) != -1 else -1
    close = text.index("\n   ]", at)
    text = text[:close] + ",\n" + ",\n".join(added) + text[close:]
    text = text.replace(f'"nextobjectid": {m["nextobjectid"]},', f'"nextobjectid": {next_id},', 1)
    json.loads(text)  # still a map
    with open(MAP, "w") as f:
        f.write(text)
    return 0


def main():
    return add_objects(ENEMIES)


if __name__ == "__main__":
    sys.exit(main())
