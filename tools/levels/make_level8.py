#!/usr/bin/env python3
"""Level 8, the dark: an elder's warning, a camera shot into the tunnel while the way back shuts,
five dark rooms in a row with a goblin, spikes, an exploder and a pit hidden under their covers,
then a tall cavern where the view widens to show a plank stair up to a dark alcove.

    python3 tools/levels/make_level8.py"""
from levelkit import Level

W, H, FLOOR = 110, 20, 3
TUNNEL = (20, 60)      # the dark tunnel's columns; its ceiling is 5 tiles over the floor
lv = Level(8, width=W, height=H)

# --- the ground -----------------------------------------------------------------------------
lv.ground(0, 55, top=FLOOR)
lv.ground(57, W, top=FLOOR)
lv.pit(55, 57)
lv.wall(0, FLOOR, H)
lv.wall(W - 1, FLOOR, H)
lv.block(TUNNEL[0], TUNNEL[1], FLOOR + 5, H, surface=False)

lv.start(3, FLOOR)
lv.coins(4.5, 3.6, 2)

# --- the warning and the camera shot; the way back shuts behind the hero --------------------
lv.obj("Story/DialogTrigger", 8, FLOOR + 1.5,
       {"dialogFile": "Level 8 Warning", "talkAgainFile": "Level 8 Warning", "canTalkAgain": False},
       w=0.8, h=3, name="Elder")
shut = lv.obj("Gates/SwitchGate", 12.5, FLOOR, {"active": False}, name="ShutGate")
lv.block(12, 13, FLOOR + 3, H, surface=False)
lv.obj("Camera/LookPoint", 15, FLOOR + 2,
       {"activeGate": True, "theGate": shut}, w=1, h=4, name="TunnelShot")
lv.checkpoint(18, FLOOR)

# --- five dark rooms ------------------------------------------------------------------------
for i in range(5):
    lv.obj("Camera/DarkRoom", TUNNEL[0] + 4 + 8 * i, FLOOR + 2.5, w=8, h=5, name=f"Dark{i + 1}")
lv.obj("DartBundle", 23.5, 3.6)
lv.coins(21.5, 3.6, 2)
lv.obj("Enemies/Walker", 33, FLOOR,
       {"SmartEnemyGrounded.patrolLimitLeft": 2, "SmartEnemyGrounded.patrolLimitRight": 2})
lv.obj("Traps/Spikes", 40.5, FLOOR)
lv.coins(39.5, 5.6, 3, step=1)
lv.scroll(1, 42.5, 3.6)
lv.checkpoint(45, FLOOR)
lv.obj("Enemies/Exploder", 50, FLOOR,
       {"SmartEnemyGrounded.patrolLimitLeft": 1, "SmartEnemyGrounded.patrolLimitRight": 1})
lv.coins(54.5, 5.6, 3, step=1)

# --- the cavern: the view widens; a plank stair to a dark alcove ------------------------------
lv.obj("Camera/ZoomZone", 76, 10, {"orthographicSize": 5.0}, w=32, h=14, name="CavernView")
for x0, y in [(63, 5), (67, 7), (71, 9), (75, 11), (79, 13)]:
    lv.plank(x0, x0 + 4 if y < 13 else 84, y=y)   # the top one reaches the alcove
    lv.obj("Coin", x0 + 3.5, y + 0.6)
lv.scroll(2, 81.5, 13.6)
lv.block(84, 92, 12, 13)                 # the alcove's floor, standing height 13
lv.block(92, 93, 12, H, surface=False)   # and its back wall
lv.obj("Camera/DarkRoom", 88, 15.5, w=8, h=5, name="DarkAlcove")
lv.obj("Enemies/Minion", 89, 13,
       {"SmartEnemyGrounded.patrolLimitLeft": 1, "SmartEnemyGrounded.patrolLimitRight": 1})
lv.scroll(3, 91, 13.6)
lv.obj("Heart", 86.5, 13.6)
lv.checkpoint(95, FLOOR)
lv.coins(97.5, 3.6, 4)
lv.finish(105, FLOOR)

lv.write()
