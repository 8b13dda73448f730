#!/usr/bin/env python3
"""Writes bench/data/big_level.tmj: the first level grown to 300 x 40 tiles with 400 objects on its
19 layers, for timing how long a big level takes to set up (bench/bench_level_load.cpp).

Run from the repository root: python3 bench/make_big_level.py
The tile layers repeat the first level's columns across the wider map under 16 empty rows; the
objects repeat its pickups, enemies, traps and zones (object references rewired to each copy's own
ids) until there are 400, while the start marker, the hero and the finish stay single. The output
only depends on the first level's map, so running it again gives the same file.
"""
import copy
import json
import os

SOURCE = "content/resources/LevelMap/Final Level/Level Map 1.tmj"
OUTPUT = "bench/data/big_level.tmj"
WIDTH, HEIGHT, OBJECTS = 300, 40, 400
SINGLE = {"StartPoint", "Player", "FinishFlag"}


def grow_tiles(layer, src_w, src_h):
    data = layer["data"]
    extra = HEIGHT - src_h
    out = [0] * (WIDTH * HEIGHT)
    for row in range(src_h):
        for col in range(WIDTH):
            out[(row + extra) * WIDTH + col] = data[row * src_w + col % src_w]
    layer.update(width=WIDTH, height=HEIGHT, data=out)


def main():
    with open(SOURCE, encoding="utf-8") as f:
        level = json.load(f)
    src_w, src_h, tile = level["width"], level["height"], level["tilewidth"]
    drop = (HEIGHT - src_h) * tile  # the old rows sink under the new empty ones
    level.update(width=WIDTH, height=HEIGHT)
    groups = []
    for layer in level["layers"]:
        if layer["type"] == "tilelayer":
            grow_tiles(layer, src_w, src_h)
        elif layer["type"] == "objectgroup":
            for o in layer["objects"]:
                o["y"] += drop
            groups.append(layer)
    assert len(level["layers"]) == 19, "the first level no longer has 19 layers"

    next_id = level["nextobjectid"]
    count = sum(len(g["objects"]) for g in groups)
    repeat = 1
    while count < OBJECTS:
        # Each round shifts a copy of every repeatable object by a whole source map (wrapping past
        # the right edge, then nudged so wrapped copies do not sit exactly on earlier ones).
        shift = src_w * tile * repeat
        for group in groups:
            originals = [o for o in group["objects"] if o.get("type") not in SINGLE and o.get("id", 0) < level["nextobjectid"]]
            ids = {}
            copies = []
            for o in originals:
                if count >= OBJECTS:
                    break
                c = copy.deepcopy(o)
                ids[o["id"]] = next_id
                c["id"] = next_id
                next_id += 1
                x = o["x"] + shift
                wraps = int(x // (WIDTH * tile))
                c["x"] = x % (WIDTH * tile) + 16 * wraps
                if c.get("name"):
                    c["name"] = f'{c["name"]}_{repeat}'
                copies.append(c)
                count += 1
            for c in copies:
                for p in c.get("properties", []):
                    if p.get("type") == "object" and p["value"] in ids:
                        p["value"] = ids[p["value"]]
            group["objects"].extend(copies)
        repeat += 1
    level["nextobjectid"] = next_id

    os.makedirs(os.path.dirname(OUTPUT), exist_ok=True)
    with open(OUTPUT, "w", encoding="utf-8") as f:
        json.dump(level, f, separators=(", ", ": "))
        f.write("\n")
    total = sum(len(g["objects"]) for g in groups)
    print(f"{OUTPUT}: {WIDTH} x {HEIGHT} tiles, {len(level['layers'])} layers, {total} objects, "
          f"{os.path.getsize(OUTPUT)} bytes")


if __name__ == "__main__":
    main()
