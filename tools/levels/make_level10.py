#!/usr/bin/env python3
"""Writes the first world's boss arena, "Level Map 10.tmj": a walled cave floor 40 tiles wide with
planks and steps to jump to, the hero on the left and the first boss on the right. The three
scrolls are hidden in a climb of one-way ledges over the start: a hero quick enough takes them
before the boss comes, or between its attacks. Rerun after changing it
(`python3 tools/levels/make_level10.py [OUT.tmj]`); object ids follow the order the objects are
added, so new objects go last."""
import sys

from levelkit import Level

W, H = 40, 16
FLOOR = 3  # the floor's top, in tiles from the bottom

lv = Level(10, width=W, height=H, level_type="BossFight")
lv.ground(0, W, top=FLOOR)
lv.wall(0, FLOOR, H)
lv.wall(W - 1, FLOOR, H)
lv.plank(9, 13, y=6)
lv.plank(27, 31, y=6)

lv.start(4, FLOOR)
lv.obj("Bosses/Boss1", 32, FLOOR + 1.51, {"BOSS_1.playOnStart": True})
lv.obj("Heart", 10.5, 8.6)
lv.obj("DartBundle", 28.5, 8.6)
lv.obj("DeadZone", 20, -1, w=40, h=1, name="Pit")

# Low steps lead up to the planks, where a heart and darts wait for a hero who needs them.
lv.plank(14, 17, y=5)
lv.plank(24, 27, y=5)
# The scrolls are hidden in a climb over the start, one one-way ledge above the other, each a double
# jump up from the one below: the first is in view at the start, the others above the view.
lv.plank(1, 4, y=6)
lv.plank(2, 5, y=9)
lv.plank(1, 4, y=12)
lv.scroll(1, 1.5, 6.6)
lv.scroll(2, 3.5, 9.6)
lv.scroll(3, 1.5, 12.6)
lv.coins(3.0, 7.0, 1)
lv.coins(3.0, 10.0, 1)
lv.coins(3.0, 13.0, 1)
lv.coins(15.5, 6.0, 1)
lv.coins(25.5, 6.0, 1)
lv.write(sys.argv[1] if len(sys.argv) > 1 else None)
