"""Builds Tiled maps for the game from a few lines of Python: ground, planks, walls and template
objects placed in tile coordinates measured from the map's bottom-left corner, y up (the game's own
world units: one tile is one unit).

    from levelkit import Level
    lv = Level(2, width=120, height=20)
    lv.ground(0, 40, top=3)            # solid ground in columns 0..39, its surface at y = 3
    lv.plank(44, 48, y=6)              # a one-way plank over tiles 44..47 (stand on y = 6)
    lv.start(3, 3)
    lv.obj("Coin", 10.5, 3.6)
    lv.scroll(1, 20.5, 8.6)
    lv.finish(115, 3)
    lv.write()                         # content/resources/LevelMap/Final Level/Level Map 2.tmj

Object ids are given in the order objects are added, so a map written again from the same script
keeps its ids (replays and tests name objects by id)."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
LEVELS = ROOT / "content/resources/LevelMap/Final Level"
TILE = 32

# A theme is a tileset with the ground tileset's layout (the same tile at the same index), so a map
# changes its look by naming another tileset.
THEMES = {
    "ground": "../../tilesets/ground.tsj",
    "cave": "../../tilesets/cave.tsj",
}
# The look of each level of the first world; a level script leaves its theme to this table. The
# world goes underground halfway, down to the boss's cave.
LEVEL_THEMES = {number: "ground" if number <= 5 else "cave" for number in range(1, 11)}
# Each theme's backdrop template, which `write` places once behind every level of that theme.
BACKGROUNDS = {
    "ground": "Background/Forest",
    "cave": "Background/Cave",
}
# The main camera's height when a level opens: the backdrop's layers are drawn for a view centred
# there and then follow their share of the camera's movement from it.
OPENING_VIEW_HEIGHT = 6


def _tile_ids(tileset):
    data = json.loads((ROOT / "content/resources/tilesets" / tileset).read_text())
    ids = {}
    for tile in data.get("tiles", []):
        for prop in tile.get("properties", []):
            if prop["name"] == "name":
                ids[prop["value"]] = tile["id"] + 1
    return ids


GID = _tile_ids("ground.tsj")


def properties(values):
    """Tiled's typed property list from a plain dict (bool, int, float, str; an `Ref` is an object)."""
    out = []
    for name, value in values.items():
        if isinstance(value, Ref):
            out.append({"name": name, "type": "object", "value": value.id})
        elif isinstance(value, bool):
            out.append({"name": name, "type": "bool", "value": value})
        elif isinstance(value, int):
            out.append({"name": name, "type": "int", "value": value})
        elif isinstance(value, float):
            out.append({"name": name, "type": "float", "value": value})
        else:
            out.append({"name": name, "type": "string", "value": str(value)})
    return out


class Ref:
    """An object already placed, to point another object's property at it."""

    def __init__(self, obj):
        self.obj = obj
        self.id = obj["id"]


class Level:
    def __init__(self, number, width, height, theme=None, level_type="Normal", props=None):
        self.number, self.width, self.height = number, width, height
        self.theme = theme or LEVEL_THEMES.get(number, "ground")
        self.map_props = {"levelType": level_type, **(props or {})}
        self.layers = {name: [0] * (width * height) for name in ("Ground", "Planks", "Decor")}
        self.objects = []
        self.collision_shapes = []
        self.next_id = 1

    # --- tiles -------------------------------------------------------------------------------
    def tile(self, layer, x, y, name):
        """Puts tile `name` in column x, row y (row 0 is the bottom row)."""
        if 0 <= x < self.width and 0 <= y < self.height:
            self.layers[layer][(self.height - 1 - y) * self.width + x] = GID[name] if name else 0

    def block(self, x0, x1, y0, y1, surface=True):
        """Solid ground filling columns x0..x1-1 and rows y0..y1-1; grass on top when `surface`."""
        for x in range(x0, x1):
            for y in range(y0, y1):
                top = surface and y == y1 - 1
                if top:
                    name = "ground_top_left" if x == x0 and x0 > 0 else "ground_top_right" if x == x1 - 1 and x1 < self.width else "ground_top"
                else:
                    name = "ground_fill"
                self.tile("Ground", x, y, name)

    def ground(self, x0, x1, top):
        """Ground from the bottom of the map up to a surface at height `top` (stand on y = top)."""
        self.block(x0, x1, 0, top)

    def wall(self, x, y0, y1):
        """A one-tile-wide wall in column x over rows y0..y1-1 (wall-jump and slide on it)."""
        for y in range(y0, y1):
            self.tile("Ground", x, y, "wall")

    def plank(self, x0, x1, y):
        """A one-way plank over columns x0..x1-1 whose top is at height y."""
        for x in range(x0, x1):
            name = "platform_left" if x == x0 else "platform_right" if x == x1 - 1 else "platform"
            self.tile("Planks", x, y - 1, name)

    def deco(self, x, y, name):
        """A decoration tile (deco_bush, deco_grass, deco_vine, spikes) standing on height y."""
        self.tile("Decor", x, y, name)

    # --- objects -----------------------------------------------------------------------------
    def obj(self, kind, x, y, props=None, w=0, h=0, name=None):
        """A copy of template `kind` at (x, y); with a size, (x, y) is the box's centre."""
        o = {"id": self.next_id, "name": name or kind.split("/")[-1], "type": kind, "x": x * TILE,
             "y": (self.height - y) * TILE, "width": w * TILE, "height": h * TILE, "rotation": 0,
             "visible": True}
        if w == 0 and h == 0:
            o["point"] = True
        else:
            o["x"] -= w * TILE / 2
            o["y"] -= h * TILE / 2
        if props:
            o["properties"] = properties(props)
        self.next_id += 1
        self.objects.append(o)
        return Ref(o)

    def polyline(self, kind, points, props=None, name=None):
        """A template copy whose polyline runs through `points` (tile coordinates, y up); a moving
        platform starts on the first point."""
        x0, y0 = points[0]
        ref = self.obj(kind, x0, y0, props, name=name)
        o = ref.obj
        o.pop("point", None)
        o["polyline"] = [{"x": (x - x0) * TILE, "y": -(y - y0) * TILE} for x, y in points]
        return ref

    def slope(self, points):
        """A solid collision polygon (tile coordinates, y up), e.g. a ramp's triangle."""
        x0, y0 = points[0]
        self.collision_shapes.append({
            "id": self.next_id, "name": "", "type": "", "x": x0 * TILE, "y": (self.height - y0) * TILE,
            "width": 0, "height": 0, "rotation": 0, "visible": True,
            "polygon": [{"x": (x - x0) * TILE, "y": -(y - y0) * TILE} for x, y in points]})
        self.next_id += 1

    def start(self, x, y):
        """The start marker and the hero standing on height y."""
        self.obj("StartPoint", x, y + 0.01)
        return self.obj("Player", x, y + 0.01)

    def checkpoint(self, x, y):
        return self.obj("Checkpoint", x, y + 1, w=1, h=2)

    def finish(self, x, y):
        """The finish flag's zone standing on height y."""
        return self.obj("FinishFlag", x, y + 1.5, w=1, h=3, name="Finish")

    def scroll(self, scroll_id, x, y):
        return self.obj("Scroll", x, y, {"ScrollItem.ID": scroll_id}, name=f"Scroll{scroll_id}")

    def coins(self, x0, y, count, step=1.5):
        """A row of coins from x0 at height y."""
        return [self.obj("Coin", x0 + i * step, y) for i in range(count)]

    def pit(self, x0, x1):
        """A dead zone under columns x0..x1-1, one tile below the map's bottom edge."""
        return self.obj("DeadZone", (x0 + x1) / 2, -0.5, w=x1 - x0, h=1, name="Pit")

    # --- writing -----------------------------------------------------------------------------
    def document(self):
        def tiles(lid, name, props):
            return {"id": lid, "name": name, "type": "tilelayer", "width": self.width, "height": self.height,
                    "x": 0, "y": 0, "opacity": 1, "visible": True, "data": self.layers[name],
                    "properties": properties(props)}

        layers = [
            tiles(1, "Ground", {"order": 0}),
            tiles(2, "Planks", {"layer": "Platform", "tag": "Through", "order": 1}),
            tiles(3, "Decor", {"collision": False, "order": 2}),
            {"id": 4, "name": "Slopes", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1, "visible": True,
             "draworder": "topdown", "properties": properties({"collision": True}),
             "objects": self.collision_shapes},
            {"id": 5, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1, "visible": True,
             "draworder": "topdown", "objects": self.objects},
        ]
        return {
            "compressionlevel": -1, "type": "map", "version": "1.10", "tiledversion": "1.10.2",
            "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
            "width": self.width, "height": self.height, "tilewidth": TILE, "tileheight": TILE,
            "nextlayerid": len(layers) + 1, "nextobjectid": self.next_id,
            "properties": properties(self.map_props),
            "tilesets": [{"firstgid": 1, "source": THEMES[self.theme]}],
            "layers": layers,
        }

    def looks(self):
        """Adds the theme's backdrop once, after every other object so that the level's own ids stay
        as they were; it opens over the hero's start."""
        if getattr(self, "_looks_added", False) or self.theme not in BACKGROUNDS:
            return
        self._looks_added = True
        hero = next((o for o in self.objects if o["type"] == "Player"), None)
        x = hero["x"] / TILE if hero else 0
        kind = BACKGROUNDS[self.theme]
        self.obj(kind, x, OPENING_VIEW_HEIGHT, name="Background")

    def write(self, path=None):
        self.looks()
        out = pathlib.Path(path) if path else LEVELS / f"Level Map {self.number}.tmj"
        out.write_text(json.dumps(self.document(), indent=1) + "\n")
        print("wrote", out)
        return out
