#!/usr/bin/env python3
"""Level 4, "Over the pits": moving-platform crossings. A ferry over the first pit, spiked blocks
that drop under their rider, a lift that climbs only while ridden, a long ride over the chasm on
a three-leg path, crumbling ledges, a lift into the sky for the last scroll, and a balance over the
last pit whose pans sink under the hero and rise on the other side.
Run from the repository root: python3 tools/levels/make_level4.py"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from levelkit import Level  # noqa: E402

lv = Level(4, width=152, height=18)

# --- the start: a walled meadow -----------------------------------------------------------------
lv.ground(0, 14, top=3)
lv.wall(0, 3, 18)
lv.start(3, 3)
lv.coins(6.5, 3.6, 5)
lv.deco(5, 3, "deco_bush")

# --- the ferry: always moving, flush with both edges at its ends ---------------------------------
lv.polyline("Platforms/MovingPlatform", [(15.5, 2.75), (20.5, 2.75)], {"speed": 2.0})
lv.pit(14, 22)
lv.coins(16, 4.2, 4)

# --- spiked stepping blocks: each drops a second after it is stood on ----------------------------
lv.ground(22, 34, top=3)
lv.checkpoint(24, 3)
lv.coins(26, 3.6, 5)
lv.obj("Platforms/FallingSpikedBlock", 37, 3.5)
lv.obj("Platforms/FallingSpikedBlock", 41, 3.5)
lv.pit(34, 44)
lv.coins(37, 4.6, 2, step=4)

# --- the lift that climbs only while ridden, to the cliff ----------------------------------------
lv.ground(44, 59, top=3)
lv.checkpoint(46, 3)
lv.coins(48, 3.6, 4)
lv.polyline("Platforms/MovingPlatform", [(57.5, 2.75), (57.5, 6.75)], {"moveWhenPlayer": True, "speed": 2.0})
lv.ground(59, 68, top=7)
lv.checkpoint(61, 7)

# --- the chasm: a three-leg ride, the first scroll on its top run --------------------------------
lv.polyline("Platforms/MovingPlatform", [(69.5, 6.75), (73.5, 9.75), (78.5, 9.75), (82.5, 6.75)],
            {"speed": 3.0, "delayStart": 12.5})
lv.pit(68, 84)
for x, y in ((71.0, 8.8), (72.3, 9.8), (78.0, 10.7)):
    lv.obj("Coin", x, y)
lv.scroll(1, 76, 10.7)

# --- the second scroll: a ride-only lift beside a floating ledge ---------------------------------
lv.ground(84, 96, top=7)
lv.checkpoint(86, 7)
lv.polyline("Platforms/MovingPlatform", [(89.5, 6.75), (89.5, 10.75)], {"moveWhenPlayer": True, "speed": 2.0})
lv.block(91, 94, 10, 11)
lv.scroll(2, 92.8, 11.6)
lv.coins(91.6, 11.6, 2, step=2.4)

# --- crumbling ledges --------------------------------------------------------------------------
lv.obj("Traps/CrumblingPlatform", 98, 6.75)
lv.obj("Traps/CrumblingPlatform", 101.5, 7.25)
lv.obj("Traps/CrumblingPlatform", 105, 6.75)
lv.pit(96, 108)
lv.coins(98, 7.6, 3, step=3.5)

# --- the sky lift to the third scroll, then the flag ---------------------------------------------
lv.ground(108, 122, top=7)
lv.ground(125, 132, top=7)
lv.ground(142, 152, top=7)  # past the balance
lv.checkpoint(110, 7)
lv.obj("Platforms/Platform", 113, 6.75, {"localWaypoints": "[[0, 0], [0, 5]]"})
lv.plank(114, 119, 12)
lv.scroll(3, 117.5, 12.6)
lv.coins(116, 12.6, 1)
lv.coins(118, 7.6, 4)
lv.wall(151, 7, 18)
lv.finish(147, 7)

# --- a last gap before the flag, bridged by planks that drop half a second after they are stepped on
for x in (122.5, 123.5, 124.5):
    lv.obj("Traps/Bridge", x, 6.85)
lv.pit(122, 125)

# --- the balance over the last pit: its pans, 4 apart, sit flush with the ledges; the one the hero
# stands on sinks 1.5 and lifts the other, so the hero jumps up to the far pan, rides it down and
# jumps off to the flag's ledge
lv.obj("Gates/Balance", 137, 7 - 0.1875)
lv.pit(132, 142)
lv.checkpoint(128.5, 7)
lv.coins(135, 7.6, 2, step=4)
lv.write(sys.argv[1] if len(sys.argv) > 1 else None)
