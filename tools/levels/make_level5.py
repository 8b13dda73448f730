#!/usr/bin/env python3
"""Level 5, "Spears and fire": a gauntlet of floor spikes, a spring to a high plank, a row of fire
jets and spear traps, two pendulums (one over a pit), stones that drop in front of the hero, and
a hole with a fire jet at its bottom.
Run from the repository root: python3 tools/levels/make_level5.py [OUT.tmj]"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from levelkit import Level  # noqa: E402

lv = Level(5, width=130, height=18)
lv.wall(0, 3, 18)
lv.wall(129, 4, 18)

# --- spikes and the spring to the first scroll ---------------------------------------------------
lv.ground(0, 56, top=3)
lv.start(3, 3)
lv.coins(5, 3.6, 2)
for x in (9.5, 13.5):
    lv.obj("Traps/Spikes", x, 3)
    lv.obj("Coin", x, 5.6)
lv.obj("Traps/Spring", 17, 3)
lv.plank(18, 24, 7)
lv.obj("Coin", 19.5, 7.6)
lv.scroll(1, 22.5, 7.6)

# --- fire jets, then spear rows that a running hero outruns --------------------------------------
lv.checkpoint(26, 3)
for x in (31, 34, 37):
    lv.obj("Traps/Flame", x, 3)
lv.coins(32.5, 3.6, 2, step=3)
lv.obj("Traps/SpearTrap", 40, 3)
lv.obj("Traps/SpearTrap", 45, 3)
lv.coins(42.5, 3.6, 2, step=1.2)

# --- pendulums: one over the path, one over a pit ------------------------------------------------
lv.checkpoint(48, 3)
lv.obj("Traps/Pendulum", 52, 7.75)
lv.pit(56, 58)
lv.obj("Traps/Pendulum", 57, 9.2)
lv.obj("Coin", 57, 5.4)

# --- dropping stones; a spring to the second scroll over them ------------------------------------
lv.ground(58, 77, top=3)
lv.checkpoint(60, 3)
lv.obj("Traps/Spring", 63, 3)
lv.plank(64, 70, 7)
lv.scroll(2, 68.5, 7.6)
# The stones land ahead of the hero and roll on into the pit.
lv.obj("Traps/StoneDrop", 71, 4.5, w=1, h=3)
lv.obj("Traps/StoneDrop", 74, 4.5, w=1, h=3)
lv.coins(72, 3.6, 3, step=1.5)
lv.pit(77, 79)
lv.ground(79, 82, top=3)

# --- the last stretch: spears, a fire jet, the hole with the third scroll, a pendulum, the flag --
lv.ground(82, 100, top=4)
lv.checkpoint(84, 4)
lv.obj("Traps/SpearTrap", 88, 4)
lv.obj("Traps/Flame", 94, 4, {"fireRate": 2.0})
lv.ground(100, 103, top=2)
lv.obj("Traps/Flame", 100.6, 2)
lv.scroll(3, 102.2, 2.6)
lv.ground(103, 130, top=4)
lv.checkpoint(106, 4)
lv.obj("Traps/Pendulum", 112, 8.6)
lv.coins(109, 4.6, 6, step=1.2)
lv.finish(124, 4)

# --- a barrel across the way to the flag: two sword strokes break it
lv.obj("Traps/Barrel", 118, 4.5)
lv.write(sys.argv[1] if len(sys.argv) > 1 else None)
