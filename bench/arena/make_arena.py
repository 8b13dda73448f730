#!/usr/bin/env python3
"""Writes arena.tmj: the map of bench_steady's arena, a busy steady state to time a tick against.

A walled floor (top at y 4) 56 tiles wide. Ten archers stand on pillars two tiles high at its left
end, facing right, not walking; they see the hero anywhere within 45 units and loose a burst of
three every half second over its head, so some sixty arrows are always in the air. The hero walks
and jumps near the right wall (arena.replay), with health enough for any stray hit. Above the floor
two ledges hold five walkers and five brutes that patrol between the ledge ends, out of the hero's
reach, and four moving platforms shuttle overhead. Run from this folder: python3 make_arena.py
"""
import json

W, H = 56, 24
FILL, TOP, WALL = 1, 2, 14  # gids: ground_fill, ground_top, wall
FLOOR = 4
LEDGE = 11  # top of the two patrol ledges
LEDGES = [(20, 36), (38, 54)]  # x ranges [from, to) of the ledges
PILLARS = [2, 4, 6, 8, 10, 12, 14, 16, 18, 20]  # x of the archers' pillars


def tile_layer():
    data = [0] * (W * H)

    def put(x, y_up, gid):  # y_up counts tiles from the bottom
        data[(H - 1 - y_up) * W + x] = gid

    for x in range(W):
        for y in range(FLOOR):
            put(x, y, TOP if y == FLOOR - 1 else FILL)
    for a, b in LEDGES:
        for x in range(a, b):
            put(x, LEDGE - 1, TOP)
    for x in PILLARS:
        put(x, FLOOR, FILL)
        put(x, FLOOR + 1, TOP)
    for y in range(H):  # walls at both ends
        put(0, y, WALL)
        put(W - 1, y, WALL)
    return {"id": 1, "name": "Ground", "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
            "opacity": 1, "visible": True, "data": data}


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


def point(oid, name, cls, x, y_up, props=None, polyline=None):
    o = {"id": oid, "name": name, "type": cls, "x": round(x * 32), "y": round((H - y_up) * 32), "width": 0,
         "height": 0, "rotation": 0, "visible": True, "point": polyline is None}
    if polyline:
        o["polyline"] = [{"x": round(dx * 32), "y": round(-dy * 32)} for dx, dy in polyline]
    if props:
        o["properties"] = props
    return o


def build():
    objects = []

    def add(*args, **kwargs):
        objects.append(point(len(objects) + 1, *args, **kwargs))

    add("StartPoint", "StartPoint", 48, FLOOR)
    add("Player", "Player", 48, FLOOR, [prop("Player.maxHealth", "int", 1000000)])
    for i, x in enumerate(PILLARS):
        add(f"Archer {i + 1}", "Enemies/Archer", x + 0.5, FLOOR + 2,
            [prop("SmartEnemyGrounded.walkSpeed", "float", 0), prop("SmartEnemyGrounded.patrolLimitLeft", "float", 0),
             prop("SmartEnemyGrounded.patrolLimitRight", "float", 0),
             prop("CheckTargetHelper.checkTargetType", "string", "Circle"),
             prop("CheckTargetHelper.radius", "float", 45),
             prop("EnemyRangeAttack.shootingRate", "float", 0.5)])
    for n, (a, b) in enumerate(LEDGES):
        count = 5
        for i in range(count):
            kind = "Walker" if (i + n) % 2 == 0 else "Brute"
            x = a + 1.5 + i * (b - a - 3) / (count - 1)
            limits = ([prop("EnemyGrounded.localLimitLeft", "float", 30), prop("EnemyGrounded.localLimitRight", "float", 30)]
                      if kind == "Brute" else
                      [prop("SmartEnemyGrounded.patrolLimitLeft", "float", 30),
                       prop("SmartEnemyGrounded.patrolLimitRight", "float", 30)])
            add(f"{kind} {n * count + i + 1}", "Enemies/" + kind, x, LEDGE, limits)
    for i in range(4):
        x, y = 4 + 13 * i, 16 + (i % 2) * 3
        add(f"Shuttle {i + 1}", "Platforms/MovingPlatform", x, y, [prop("PlatformControllerNEW.waitTime", "float", 0.3)],
            polyline=[(0, 0), (8, 0)])
    layers = [tile_layer(), {"id": 2, "name": "Objects", "type": "objectgroup", "draworder": "topdown",
                             "opacity": 1, "visible": True, "x": 0, "y": 0, "objects": objects}]
    return {"compressionlevel": -1, "type": "map", "version": "1.10", "tiledversion": "1.10.2",
            "orientation": "orthogonal", "renderorder": "right-down", "infinite": False, "width": W, "height": H,
            "tilewidth": 32, "tileheight": 32, "nextlayerid": 3, "nextobjectid": len(objects) + 1,
            "properties": [prop("levelType", "string", "Normal")],
            "tilesets": [{"firstgid": 1, "source": "../../tilesets/ground.tsj"}], "layers": layers}


with open("arena.tmj", "w") as f:
    json.dump(build(), f, indent=1)
    f.write("\n")
