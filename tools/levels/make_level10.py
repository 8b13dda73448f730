#!/usr/bin/env python3
"""Writes the first world's boss arena, "Level Map 10.tmj": a walled floor 40 tiles wide with two
planks to jump to, the hero on the left and the first boss on the right. Rerun after changing it;
object ids follow the order the objects are added."""
from levelkit import Level

W, H = 40, 16
FLOOR = 3  # the floor's top, in tiles from the bottom

lv = Level(10, width=W, height=H, level_type="BossFight")
lv.ground(0, W, top=FLOOR)
lv.wall(0, FLOOR, H)
lv.wall(W - 1, FLOOR, H)
lv.plank(9, 13, y=7)
lv.plank(27, 31, y=7)

lv.start(4, FLOOR)
lv.obj("Bosses/Boss1", 32, FLOOR + 1.51, {"BOSS_1.playOnStart": True})
lv.obj("Heart", 10.5, 9.6)
lv.obj("DartBundle", 28.5, 9.6)
lv.obj("DeadZone", 20, -1, w=40, h=1, name="Pit")
lv.write()
