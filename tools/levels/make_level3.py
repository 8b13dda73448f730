#!/usr/bin/env python3
"""Level 3, "the laser halls": beams the hero gets through with the dodge (a dodging hero is not
hurt). One beam in the first hall, two close ones in the second (one dodge through both, or two
with a stop between for the third scroll), a beam over a pit crossed with a jump and a dodge in
the air, and a hall a bouncing beam zigzags through, then side planks to the second scroll and the
flag.

Run from the repository root: python3 tools/levels/make_level3.py"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from levelkit import Level  # noqa: E402

W, H = 100, 18
lv = Level(3, width=W, height=H)


def beam_down(x, ceiling):
    """A laser hanging under a ceiling at height `ceiling`, its beam straight down to the floor."""
    laser = lv.obj("Traps/Laser", x, ceiling - 0.1)
    laser.obj["rotation"] = 90  # Tiled turns clockwise: the emitter's right points down
    return laser


lv.wall(0, 3, H)
lv.wall(W - 1, 3, H)
lv.ground(0, 45, top=3)
lv.ground(51, W, top=3)

# The first hall (x 10..22, 4 high) with one beam; a step up to its roof, where a wall closes the
# roof off past the first scroll.
lv.plank(6, 9, y=5)
lv.block(10, 22, 7, 8)
lv.wall(14, 8, H)
# The second hall (x 27..41) with two beams four units apart.
lv.block(27, 41, 7, 8)
# Over the pit (x 45..51) a beam hangs from a block in the air.
lv.block(46, 50, 10, 11)
# The zigzag hall (x 57..80), 5 high.
lv.block(57, 80, 8, 9)
# Side planks up to the second scroll.
lv.plank(83, 86, y=5)
lv.plank(87, 90, y=6)

lv.start(3, 3)
lv.coins(4, 3.6, 2)
beam_down(17.0, 7)
lv.checkpoint(24, 3)
lv.coins(22.5, 3.6, 3)
beam_down(31.0, 7)
beam_down(35.0, 7)
lv.coins(42, 3.6, 2)
beam_down(48.0, 10)
lv.coins(46.5, 6.5, 3, step=1.5)
lv.checkpoint(54, 3)
bounce = lv.obj("Traps/LaserBounce", 58.0, 3.05)
bounce.obj["rotation"] = 45  # up and to the right: ceiling, floor, ceiling
lv.coins(61, 3.6, 2)
lv.coins(69, 3.6, 2)
lv.checkpoint(82, 3)
lv.coins(84, 5.6, 2)
lv.finish(95, 3)

lv.scroll(1, 12.5, 8.6)           # on the first hall's roof, behind the step
lv.scroll(2, 88.5, 6.6)           # at the top of the side planks
lv.scroll(3, 33.5, 3.6)           # between the second hall's two beams

lv.pit(45, 51)
# The dodge lesson by the start, and a wider view over the zigzag hall so the whole beam shows.
lv.obj("Story/Sign", 5.0, 3, name="DodgeSign")
lv.obj("Camera/ZoomZone", 68.5, 5.5, {"orthographicSize": 4.0}, w=23, h=5, name="ZigzagView")
# The pit's floor burns whoever falls in; a wheel lever on the first hall's roof turns at each hit.
lv.obj("Traps/KillZone", 48.0, 0.5, w=6, h=1, name="PitFloor")
lv.obj("Traps/Lever", 10.6, 9.2, name="RoofLever")
lv.write()
