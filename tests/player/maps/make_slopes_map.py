# Writes slopes.tmj: a 30 degree slope object and a 45 degree run of slope tiles, each rising onto a
# flat top that is a separate collider (the ground tiles beside it).
# Usage: python3 make_slopes_map.py slopes.tmj
import json, math, sys
W, H = 64, 20
data = [0] * (W * H)
def put(col, row, gid):
    data[row * W + col] = gid
for c in range(W):
    put(c, 16, 2)            # grass floor, top at y = 4
    for r in range(17, H):
        put(c, r, 1)
for c in range(16, 28):      # the plateau beyond the 30 degree slope, top at y = 6
    put(c, 14, 2)
    put(c, 15, 1)
put(40, 15, 7)               # 45 degrees in two slope tiles
put(41, 14, 7)
put(41, 15, 1)
for c in range(42, 54):      # the plateau beyond them, top at y = 6
    put(c, 14, 2)
    put(c, 15, 1)
run = 2.0 / math.tan(math.radians(30.0))
foot_x = 16.0 - run
px = 32
slope = {"id": 3, "name": "", "type": "", "x": round(foot_x * px, 3), "y": (H - 4) * px,
         "width": 0, "height": 0, "rotation": 0, "visible": True,
         "polygon": [{"x": 0, "y": 0}, {"x": round(run * px, 3), "y": -2 * px}, {"x": round(run * px, 3), "y": 0}]}
objects = [
    {"id": 1, "name": "StartPoint", "type": "StartPoint", "x": 4 * px, "y": (H - 4) * px, "width": 0,
     "height": 0, "rotation": 0, "visible": True, "point": True},
    {"id": 2, "name": "Player", "type": "Player", "x": 4 * px, "y": (H - 4) * px, "width": 0, "height": 0,
     "rotation": 0, "visible": True, "point": True},
]
m = {"compressionlevel": -1, "type": "map", "version": "1.10", "tiledversion": "1.10.2",
     "orientation": "orthogonal", "renderorder": "right-down", "infinite": False, "width": W, "height": H,
     "tilewidth": px, "tileheight": px, "nextlayerid": 4, "nextobjectid": 4,
     "properties": [{"name": "levelType", "type": "string", "value": "Normal"}],
     "tilesets": [{"firstgid": 1, "source": "../../tilesets/ground.tsj"}],
     "layers": [
         {"id": 1, "name": "Ground", "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
          "opacity": 1, "visible": True, "data": data},
         {"id": 3, "name": "Slopes", "type": "objectgroup", "draworder": "topdown", "opacity": 1,
          "visible": True, "x": 0, "y": 0,
          "properties": [{"name": "collision", "type": "bool", "value": True}], "objects": [slope]},
         {"id": 2, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "opacity": 1,
          "visible": True, "x": 0, "y": 0, "objects": objects},
     ]}
json.dump(m, open(sys.argv[1], "w"), indent=1)
