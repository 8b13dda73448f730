#!/usr/bin/env python3
"""Writes roster_<Kind>.tmj: one small map per enemy template, for the roster replay tests.

The hero starts on a low floor at the left (x 3, floor top y 4). A step one tile higher runs from
x 10 to the wall at x 22 (step top y 5); the enemy stands on it at x 16, so it patrols between
the ledge at x 10 and the wall. Its patrol limits are set wide through Tiled properties, so only
the ledge and the wall turn it. The hero has 6 hearts here, so every
fight runs to its end. Swimmers get a pool of water over the step instead, flyers the
open air above it. Run from this folder: python3 make_roster_maps.py
"""
import json

W, H = 40, 16
FILL, TOP, WALL = 1, 2, 14  # gids: ground_fill, ground_top, wall


def tile_layer():
    data = [0] * (W * H)

    def put(x, y_up, gid):  # y_up counts tiles from the bottom
        data[(H - 1 - y_up) * W + x] = gid

    for x in range(W):
        top = 4 if x < 10 else (5 if x < 22 else 12)
        for y in range(top):
            put(x, y, TOP if y == top - 1 and x < 22 else (WALL if x >= 22 else FILL))
    for y in range(H):  # a wall at the far left too, so the hero cannot leave
        put(0, y, WALL)
    return {"id": 1, "name": "Ground", "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
            "opacity": 1, "visible": True, "data": data}


def point(oid, name, cls, x, y_up, props=None):
    o = {"id": oid, "name": name, "type": cls, "x": x * 32, "y": (H - y_up) * 32, "width": 0, "height": 0,
         "rotation": 0, "visible": True, "point": True}
    if props:
        o["properties"] = props
    return o


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


KINDS = {
    # template: (enemy y, extra properties)
    "Walker": (5, []),
    "Archer": (5, []),
    "Bomber": (5, []),
    "Summoner": (5, []),
    "Minion": (5, []),
    "Exploder": (5, []),
    "Swimmer": (6.5, []),
    "Flyer": (7, []),
    "Brute": (5, []),
}


def smart_limits():
    return [prop("SmartEnemyGrounded.patrolLimitLeft", "float", 20),
            prop("SmartEnemyGrounded.patrolLimitRight", "float", 20)]


def build(kind):
    y, extra = KINDS[kind]
    limits = ([prop("EnemyGrounded.localLimitLeft", "float", 20), prop("EnemyGrounded.localLimitRight", "float", 20)]
              if kind == "Brute" else smart_limits())
    if kind in ("Flyer", "Swimmer"):
        # Free movers turn at their limits only: keep them over the step.
        limits = [prop("SmartEnemyGrounded.patrolLimitLeft", "float", 4),
                  prop("SmartEnemyGrounded.patrolLimitRight", "float", 4)]
    objects = [point(1, "StartPoint", "StartPoint", 3, 4), point(2, "Player", "Player", 3, 4, [prop("Player.maxHealth", "int", 6)]),
               point(3, kind, "Enemies/" + kind, 16, y, limits + extra)]
    layers = [tile_layer(), {"id": 2, "name": "Objects", "type": "objectgroup", "draworder": "topdown",
                             "opacity": 1, "visible": True, "x": 0, "y": 0, "objects": objects}]
    next_id = 4
    if kind == "Swimmer":
        water = {"id": next_id, "name": "Pool", "type": "Enemies/WaterZone", "x": 10 * 32, "y": (H - 9) * 32,
                 "width": 12 * 32, "height": 4 * 32, "rotation": 0, "visible": True}
        layers[1]["objects"].append(water)
        next_id += 1
    return {"compressionlevel": -1, "type": "map", "version": "1.10", "tiledversion": "1.10.2",
            "orientation": "orthogonal", "renderorder": "right-down", "infinite": False, "width": W, "height": H,
            "tilewidth": 32, "tileheight": 32, "nextlayerid": 3, "nextobjectid": next_id,
            "properties": [prop("levelType", "string", "Normal")],
            "tilesets": [{"firstgid": 1, "source": "../../tilesets/ground.tsj"}], "layers": layers}


for k in KINDS:
    with open(f"roster_{k}.tmj", "w") as f:
        json.dump(build(k), f, indent=1)
        f.write("\n")
