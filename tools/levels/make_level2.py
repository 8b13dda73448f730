#!/usr/bin/env python3
"""Level 2, "the shafts": wall slides and wall leaps. A short shaft to learn the leap onto a
plateau, a walker on the floor between, then a tall shaft with a pocket in its left wall (the second
scroll) and the third scroll on the left wall's top, a slab at the top and planks down over the pit
to the flag.

Run from the repository root: python3 tools/levels/make_level2.py"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from levelkit import Level  # noqa: E402

W, H = 80, 24
lv = Level(2, width=W, height=H)

# The frame: walls at both ends, the floor with its top at y 3, and the pit under the slab.
lv.wall(0, 3, H)
lv.wall(W - 1, 3, H)
lv.ground(0, 49, top=3)
lv.ground(62, W, top=3)

# The first shaft: its left wall hangs from y 6 (walk in under it), its right wall is the plateau's
# side; interior x 15..18.
lv.wall(14, 6, 12)
lv.wall(18, 3, 12)
lv.block(19, 28, 3, 12)

# The tall shaft: interior x 45..48 from the floor up to the slab's top at y 20. A pocket opens in
# its left wall between y 8 and 10, just where a leap from the first slide on the right wall lands.
lv.wall(44, 6, 8)
lv.wall(44, 10, 20)
lv.wall(43, 14, 20)               # the wall thickens to a two-tile ledge at the top (the third scroll)
lv.block(40, 44, 6, 8)            # the pocket's floor (stand on y 8), over the way in under the wall
lv.block(40, 44, 10, 11, surface=False)  # its roof
lv.wall(39, 6, 11)                # its back
lv.wall(48, 3, 19)
lv.block(48, 56, 19, 20)          # the slab at the top (stand on y 20)

# Down from the slab over the pit, plank by plank.
lv.plank(57, 60, y=16)
lv.plank(62, 65, y=11)
for x in range(49, 62, 2):
    lv.deco(x, 0, "spikes")

lv.start(3, 3)
lv.coins(6, 3.6, 4)
# Up the first shaft, where the leaps go.
lv.obj("Coin", 16.5, 7.0)
lv.obj("Coin", 16.5, 10.5)
lv.checkpoint(21, 12)
lv.coins(23, 12.6, 3)
# The walker between the shafts.
lv.obj("Enemies/Walker", 36, 3, {"SmartEnemyGrounded.patrolLimitLeft": 4.0,
                                 "SmartEnemyGrounded.patrolLimitRight": 4.0})
lv.coins(31, 3.6, 3, step=2.0)
lv.checkpoint(41, 3)
lv.obj("Heart", 42.5, 8.6)
lv.coins(50, 20.6, 3)
lv.obj("Enemies/Flyer", 60, 18)
lv.coins(63, 11.6, 2)
lv.checkpoint(68, 3)
lv.finish(75, 3)

lv.scroll(1, 17.4, 12.6)          # over the first shaft's top, where the last leap passes
lv.scroll(2, 40.8, 8.6)           # at the back of the pocket in the tall shaft's left wall
lv.scroll(3, 43.6, 20.6)          # on the tall shaft's left wall, across the top from the slab

lv.pit(49, 62)
# In the tall shaft the view draws back, so both walls and the pocket stay in sight on the climb.
lv.obj("Camera/ZoomZone", 46.5, 11.5, {"orthographicSize": 5.0}, w=5, h=17, name="ShaftView")
lv.write()
