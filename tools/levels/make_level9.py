#!/usr/bin/env python3
"""Level 9, the teleport route: three sections that no path joins, only portals. A barrel in the
way of the first portal, a high ledge over a deep pit crossed on falling bridge planks and cleared
of a crate, a second portal down to the last stretch, a third one into a sealed room where a scroll waits,
then two pendulums to time and a summoner to shoot down with the triple dart before the flag.

    python3 tools/levels/make_level9.py"""
from levelkit import Level

W, H, FLOOR, HIGH = 130, 24, 3, 14   # HIGH: the ledge's standing height
lv = Level(9, width=W, height=H)


def portal(x, y, tx, ty, name):
    """A teleport standing on height y at x and its other end standing on ty at tx."""
    gate = lv.obj("Gates/Teleport", x, y + 0.7, name=name)
    target = lv.obj("Gates/TeleportTarget", tx, ty + 0.7, {"TeleportPoint.Teleport": gate},
                    name=name + "End")
    gate.obj.setdefault("properties", []).append({"name": "Teleport.position2", "type": "object",
                                                  "value": target.id})
    return gate, target


# --- the ground: the start's floor, the ledge over the pit, the last stretch ------------------
lv.ground(0, 24, top=FLOOR)
lv.block(24, 26, 0, H, surface=False)           # the start's closing wall
lv.block(26, 40, HIGH - 2, HIGH)                # the ledge, before and after the bridge
lv.block(46, 60, HIGH - 2, HIGH)
lv.pit(26, 62)
lv.block(62, 64, 0, H, surface=False)           # the last stretch's back wall
lv.ground(64, W, top=FLOOR)
lv.wall(0, FLOOR, H)
lv.wall(W - 1, FLOOR, H)

# --- the start: a barrel before the first portal, a scroll over a plank ------------------------
lv.start(3, FLOOR)
lv.coins(5.5, 3.6, 3)
lv.plank(14, 18, y=6)
lv.scroll(1, 16.5, 6.6)
lv.obj("Traps/Barrel", 21, FLOOR + 0.5)
lv.coins(19.5, 3.6, 1)
portal(23, FLOOR, 28, HIGH, "PortalUp")

# --- the ledge: falling bridge planks over the pit, a crate to knock off -----------------------
lv.checkpoint(30, HIGH)
lv.coins(32.5, 14.6, 4)
for x in range(40, 46):
    lv.obj("Traps/Bridge", x + 0.5, HIGH - 0.15, name=f"Bridge{x - 39}")
lv.scroll(2, 43, 16.4)
lv.obj("Traps/Crate", 52.5, HIGH + 0.5)
lv.coins(48.5, 14.6, 2)
lv.obj("DartBundle", 47.5, 14.6)
lv.obj("Enemies/Archer", 56, HIGH,
       {"SmartEnemyGrounded.patrolLimitLeft": 1, "SmartEnemyGrounded.patrolLimitRight": 1})
portal(58.5, HIGH, 67, FLOOR, "PortalDown")

# --- the last stretch: a portal into a sealed room, a goblin, two pendulums, a summoner -------
lv.checkpoint(69, FLOOR)
lv.block(70, 80, 17, 18)                        # the sealed room: floor, walls, ceiling
lv.block(70, 71, 18, 22, surface=False)
lv.block(79, 80, 18, 22, surface=False)
lv.block(70, 80, 22, 23, surface=False)
portal(84.5, FLOOR, 72.5, 18, "PortalRoom")
lv.scroll(3, 77.5, 18.6)
lv.coins(74, 18.6, 2)
lv.coins(72.5, 3.6, 6)
lv.obj("Enemies/Walker", 94, FLOOR,
       {"SmartEnemyGrounded.patrolLimitLeft": 2, "SmartEnemyGrounded.patrolLimitRight": 2})
lv.obj("TripleDart", 100.5, 3.6)
lv.obj("Traps/Pendulum", 106, FLOOR + 4.6, name="PendulumA")
lv.obj("Traps/Pendulum", 111, FLOOR + 4.6, {"startDirection": "Left"}, name="PendulumB")
lv.checkpoint(114, FLOOR)
lv.obj("Enemies/Summoner", 121, FLOOR)
lv.finish(125, FLOOR)

# The lesson for the archer's cover: the game stops on the dodge picture the first time the hero
# comes off the bridge.
lv.obj("Story/Tutorial", 47.5, HIGH + 1.5, w=1, h=3, name="DodgeLesson")

lv.write()
