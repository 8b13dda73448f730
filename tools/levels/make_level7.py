#!/usr/bin/env python3
"""Level 7, the key and the gates: a floor switch that holds a portcullis up only while the hero
stays on the ground, a locked gate whose key lies on a shelf back over the hero's head (up a plank
stair, left along the shelf, down and back), a ferry over a pit that only a dart at the lever on
the far side starts, item blocks to strike and chests to open.

    python3 tools/levels/make_level7.py"""
from levelkit import Level

W, H, FLOOR = 106, 18, 3
lv = Level(7, width=W, height=H)

# --- the ground -----------------------------------------------------------------------------
# The floor switch sits in a one-tile notch, its plate flush with the floor, so the hero walks onto
# it and off again without leaving the ground.
lv.ground(0, 21, top=FLOOR)
lv.ground(21, 22, top=FLOOR - 1)
lv.ground(22, 63, top=FLOOR)
lv.ground(74, W, top=FLOOR)  # past the key gate, a pit the ferry crosses
lv.pit(63, 74)
lv.wall(0, FLOOR, H)
lv.wall(W - 1, FLOOR, H)

lv.start(3, FLOOR)

# --- the opening: a "?" block over the path and a hidden plank up high -----------------------
lv.obj("ItemBlock", 8.5, 5.5)
lv.coins(5.5, 3.6, 2)
lv.plank(12, 16, y=6)     # a double jump up
lv.scroll(3, 14.5, 6.6)
lv.coins(16.5, 3.6, 3)

# --- the switch gate: hold the plate down by staying on the ground until past the portcullis --
gate = lv.obj("Gates/SwitchGate", 27.5, FLOOR, name="SwitchGate")
lv.obj("Gates/PressureSwitch", 21.5, FLOOR - 0.25,
       {"PressureSwitchEvent.moveTarget": True, "PressureSwitchEvent.target": gate,
        "PressureSwitchEvent.targetObject": gate, "localActive": "[0, 3]", "localDisactive": "[0, 0]"}, name="GateSwitch")
lv.block(27, 28, FLOOR + 3, H, surface=False)  # nothing goes over the gate
lv.coins(22.5, 3.6, 3)
lv.checkpoint(31, FLOOR)

# --- the locked gate and the key's shelf --------------------------------------------------------
lv.obj("Gates/KeyGate", 58.5, FLOOR)
lv.block(58, 59, FLOOR + 3, H, surface=False)
for y in (5, 7, 9, 11):
    lv.plank(53, 57, y=y)
lv.block(42, 53, 10, 11)          # the shelf, standing height 11
lv.obj("Key", 45.5, 11.6)
lv.obj("TreasureBox", 47.5, 13.43)   # struck from below, like the blocks
lv.scroll(2, 42.8, 13.6)
for y in (6.6, 8.6, 10.6):
    lv.obj("Coin", 55.5, y)
lv.obj("Enemies/Walker", 40, FLOOR,
       {"SmartEnemyGrounded.patrolLimitLeft": 3, "SmartEnemyGrounded.patrolLimitRight": 3})
lv.coins(34.5, 3.6, 4)

# --- past the gate: a ferry that a lever across the pit starts, blocks, a chest, the flag -------
lv.checkpoint(60.5, FLOOR)
ferry = lv.polyline("Platforms/MovingPlatform", [(64.5, FLOOR - 0.25), (72.5, FLOOR - 0.25)], {"speed": 2.0},
                    name="Ferry")
lv.obj("Gates/PlatformSwitch", 75.5, FLOOR, {"PlatformControllerSwitcher.targetControl": ferry}, name="FerryLever")
lv.coins(66.5, 3.6, 4, step=1.5)   # picked up riding
for x in (78.5, 79.5, 80.5):
    lv.obj("ItemBlock", x, 5.5)
lv.scroll(1, 79.5, 7.1)   # over the blocks: up on them with a double jump
lv.obj("TreasureBox", 88.5, FLOOR + 2.43)
lv.coins(92.5, 3.6, 4)
lv.finish(102, FLOOR)

lv.write()
