#!/usr/bin/env python3
"""Puts the finish flag at the end of the first level: a 1 x 3 "FinishFlag" rectangle standing on
the floor in front of the closing wall, past the key gate and the treasure box. Run it again after
taking another version of the map: it adds the flag only when the map has none, with a fresh id."""
import json
import sys
from pathlib import Path

MAP = Path(__file__).resolve().parent.parent / "content/resources/LevelMap/Final Level/Level Map 1.tmj"
# Tiled pixels, y down: the zone's top-left corner; the floor's top edge is at y 640.
FLAG = {"name": "Finish", "type": "FinishFlag", "x": 3424, "y": 544, "width": 32, "height": 96,
        "rotation": 0, "visible": True}


def main() -> int:
    text = MAP.read_text()
    level = json.loads(text)
    layers = [l for l in level["layers"] if l["type"] == "objectgroup" and l["name"] == "Objects"]
    if not layers:
        print(f"{MAP}: no object layer \"Objects\"", file=sys.stderr)
        return 1
    if any(o.get("type") == "FinishFlag" for o in layers[0]["objects"]):
        print("the map already has a finish flag")
        return 0
    new_id = level["nextobjectid"]
    # Edit the text, not a re-serialised copy, so the map keeps Tiled's layout (rows of tile data)
    # and the change stays one small hunk.
    layer_at = text.index('"name": "Objects"')
    objects_at = text.index('"objects": [', layer_at)
    end = text.index("\n   ]", objects_at)
    flag = dict(FLAG, id=new_id)
    body = ",\n".join(f'     "{k}": {json.dumps(v)}' for k, v in
                      [("id", flag["id"])] + [(k, v) for k, v in flag.items() if k != "id"])
    text = text[:end] + ",\n    {\n" + body + "\n    }" + text[end:]
    old = f'"nextobjectid": {new_id},'
    if old not in text:
        print(f"{MAP}: cannot find {old}", file=sys.stderr)
        return 1
    text = text.replace(old, f'"nextobjectid": {new_id + 1},', 1)
    json.loads(text)  # still a map
    MAP.write_text(text)
    print(f"added finish flag {new_id} at ({flag['x']}, {flag['y']})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
