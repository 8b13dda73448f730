#!/usr/bin/env python3
"""Writes the first world's boss arena, "Level Map 10.tmj": a walled floor 40 tiles wide with two
planks to jump to, the hero on the left and the first boss on the right. Rerun after changing it;
object ids come from the map's own counter."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "content/resources/LevelMap/Final Level/Level Map 10.tmj"
W, H = 40, 16
WALL, TOP, FILL, PLANK = 14, 2, 1, 13


def layer(lid, name, data, props):
    return {"id": lid, "name": name, "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
            "opacity": 1, "visible": True, "data": data, "properties": props}


ground = [0] * (W * H)
planks = [0] * (W * H)
for x in range(W):
    ground[(H - 3) * W + x] = TOP
    ground[(H - 2) * W + x] = FILL
    ground[(H - 1) * W + x] = FILL
for y in range(H - 3):
    ground[y * W + 0] = WALL
    ground[y * W + W - 1] = WALL
for x in range(9, 13):
    planks[(H - 7) * W + x] = PLANK
for x in range(27, 31):
    planks[(H - 7) * W + x] = PLANK

next_id = 1
objects = []


def obj(kind, name, x, y, props=None, w=0, h=0):
    """A template object at tile (x, y) measured from the map's bottom-left, y up."""
    global next_id
    o = {"id": next_id, "name": name, "type": kind, "x": x * 32, "y": (H - y) * 32, "width": w * 32,
         "height": h * 32, "rotation": 0, "visible": True}
    if w == 0 and h == 0:
        o["point"] = True
    else:
        o["x"] -= w * 16
        o["y"] -= h * 16
    if props:
        o["properties"] = props
    next_id += 1
    objects.append(o)
    return o


floor = 3  # the floor's top, in tiles from the bottom
obj("StartPoint", "StartPoint", 4, floor + 0.01)
obj("Player", "Player", 4, floor + 0.01)
obj("Bosses/Boss1", "Boss1", 32, floor + 1.51,
    [{"name": "BOSS_1.playOnStart", "type": "bool", "value": True}])
obj("Heart", "Heart", 10.5, 9.6)
obj("DartBundle", "DartBundle", 28.5, 9.6)
obj("DeadZone", "Pit", 20, -1, w=40, h=1)

doc = {
    "compressionlevel": -1, "type": "map", "version": "1.10", "tiledversion": "1.10.2",
    "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
    "width": W, "height": H, "tilewidth": 32, "tileheight": 32,
    "nextlayerid": 4, "nextobjectid": next_id,
    "properties": [{"name": "levelType", "type": "string", "value": "BossFight"}],
    "tilesets": [{"firstgid": 1, "source": "../../tilesets/ground.tsj"}],
    "layers": [
        layer(1, "Ground", ground, [{"name": "order", "type": "int", "value": 0}]),
        layer(2, "Planks", planks, [{"name": "layer", "type": "string", "value": "Platform"},
                                    {"name": "tag", "type": "string", "value": "Through"},
                                    {"name": "order", "type": "int", "value": 1}]),
        {"id": 3, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1, "visible": True,
         "draworder": "topdown", "objects": objects},
    ],
}
OUT.write_text(json.dumps(doc, indent=1) + "\n")
print("wrote", OUT)
