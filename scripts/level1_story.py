#!/usr/bin/env python3
"""Adds the first level's story objects: the elder behind the start (a short opening talk), the
sign that teaches the dodge and the dark tunnel under the long block. Fresh ids come from the map's nextobjectid, so after a merge
conflict on the map, take the other side's map and run this again. Running it twice changes
nothing."""
import json
import sys
from pathlib import Path

MAP = Path(__file__).resolve().parent.parent / "content/resources/LevelMap/Final Level/Level Map 1.tmj"
TILE = 32


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


def insert_objects(text, objects, next_id):
    """The map's own text with `objects` appended to the "Objects" layer and nextobjectid set:
    everything else keeps Tiled's layout (one tile row a line)."""
    at = text.index('"objects": [', text.index('"name": "Objects"'))
    depth, i, in_string = 0, text.index("[", at), False
    while True:
        c = text[i]
        if in_string:
            in_string = not (c == '"' and text[i - 1] != "\\")
        elif c == '"':
            in_string = True
        elif c in "[{":
            depth += 1
        elif c in "]}":
            depth -= 1
            if depth == 0:
                break
        i += 1
    end = text.rindex("}", 0, i) + 1
    pieces = ["\n".join("    " + line for line in json.dumps(o, indent=1).splitlines()) for o in objects]
    text = text[:end] + ",\n" + ",\n".join(pieces) + text[end:]
    old = json.loads(text)["nextobjectid"]
    return text.replace('"nextobjectid": %d,' % old, '"nextobjectid": %d,' % next_id, 1)


def main():
    data = json.loads(MAP.read_text())
    height = data["height"]
    layer = next(l for l in data["layers"] if l["type"] == "objectgroup" and l["name"] == "Objects")
    names = {o["name"] for o in layer["objects"]}
    added = []

    def add(obj):
        obj = {"id": data["nextobjectid"], **{k: round(v, 3) if isinstance(v, float) else v for k, v in obj.items()}}
        data["nextobjectid"] += 1
        layer["objects"].append(obj)
        added.append(obj["name"])

    # Left of the start, between the training dummy and the hero: a walk left starts the talk, and
    # the runs that head right from the start never touch it.
    if "Elder" not in names:
        left, right, floor, top = 2.7, 3.5, 4.0, 7.0
        add({"name": "Elder", "type": "Story/DialogTrigger", "x": left * TILE, "y": (height - top) * TILE,
             "width": (right - left) * TILE, "height": (top - floor) * TILE, "rotation": 0, "visible": True,
             "properties": [prop("dialogFile", "string", "Level 1 Opening"),
                            prop("talkAgainFile", "string", "Level 1 Again"),
                            prop("canTalkAgain", "bool", True)]})
    # On the way to the checkpoint: the dodge button appears once the hero has read it.
    if "DodgeSign" not in names:
        add({"name": "DodgeSign", "type": "Story/Sign", "x": 7.0 * TILE, "y": (height - 4.0) * TILE,
             "width": 0, "height": 0, "point": True, "rotation": 0, "visible": True})

    # The low tunnel under the long block past the shaft: dark until the hero walks in.
    if "DarkTunnel" not in names:
        left, floor = 77.0, 4.0
        add({"name": "DarkTunnel", "type": "Camera/DarkRoom", "x": left * TILE, "y": (height - floor - 5.0) * TILE,
             "width": 8.0 * TILE, "height": 5.0 * TILE, "rotation": 0, "visible": True})

    if added:
        MAP.write_text(insert_objects(MAP.read_text(), layer["objects"][-len(added):], data["nextobjectid"]))
    print("added: " + (", ".join(added) if added else "nothing"))


if __name__ == "__main__":
    sys.exit(main())
