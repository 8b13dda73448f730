#!/usr/bin/env python3
"""Level 6, "Ambush road": groups of enemies waiting along the way. Two walkers at the first
bend, archers on the ledges of a rise, a summoner calling its imps, then a mixed band (exploder,
brute, flyer, bomber); darts, hearts, the triple dart, an invincibility charm and a speed charm
on the way help. Before the flag the road dips into a wading pool where a piranha lurks.
Run from the repository root: python3 tools/levels/make_level6.py [OUT.tmj]"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from levelkit import Level  # noqa: E402


def patrol(left, right):
    return {"SmartEnemyGrounded.patrolLimitLeft": float(left), "SmartEnemyGrounded.patrolLimitRight": float(right)}


lv = Level(6, width=162, height=18)
lv.wall(0, 3, 18)
lv.wall(161, 3, 18)

# --- the first bend: two walkers -------------------------------------------------------------
lv.ground(0, 30, top=3)
lv.start(3, 3)
lv.obj("DartBundle", 7, 3.5)
lv.coins(9, 3.6, 3)
lv.obj("Enemies/Walker", 19, 3, patrol(2, 2))
lv.obj("Enemies/Walker", 23, 3, patrol(2, 2))
lv.obj("Heart", 26, 3.5)
lv.checkpoint(28, 3)

# --- the rise: an archer on each ledge; the first scroll on a plank above them -----------------
lv.ground(30, 44, top=5)
lv.obj("Enemies/Archer", 38, 5, patrol(2, 2))
lv.ground(44, 52, top=7)
lv.obj("Enemies/Archer", 49, 7, patrol(1.5, 1.5))
lv.plank(38, 42, 8)
lv.scroll(1, 40, 8.6)
lv.coins(32.5, 5.6, 2)
lv.obj("DartBundle", 35, 5.5)

# --- the summoner's yard -----------------------------------------------------------------------
lv.ground(52, 80, top=3)
lv.obj("Heart", 54, 3.5)
lv.checkpoint(56, 3)
lv.obj("TripleDart", 59, 3.5)
lv.obj("DartBundle", 61, 3.5)
lv.obj("Enemies/Summoner", 70, 3, patrol(1, 1))
lv.coins(64, 3.6, 3)

# --- a hollow under the road holds the second scroll -------------------------------------------
lv.ground(80, 83, top=1)
lv.scroll(2, 81.5, 1.6)
lv.ground(83, 138, top=3)
lv.ground(148, 162, top=3)  # past the pool
lv.checkpoint(86, 3)

# --- the mixed band, with the invincibility charm before it -------------------------------------
lv.obj("GodItem", 89, 3.6)
lv.obj("Enemies/Exploder", 95, 3, patrol(1, 1))
lv.obj("Enemies/Brute", 99, 3, {"EnemyGrounded.localLimitLeft": 1.0, "EnemyGrounded.localLimitRight": 1.0})
lv.obj("Enemies/Flyer", 103, 6)
lv.obj("Enemies/Bomber", 107, 3, patrol(1, 1))
lv.obj("Heart", 110, 3.5)

# --- the last stretch: a speed charm, the third scroll up high, the flag -----------------------
lv.checkpoint(113, 3)
lv.obj("SpeedItem", 116, 3.6)
lv.plank(119, 123, 6)
lv.scroll(3, 121, 6.6)
lv.coins(125, 3.6, 4)
lv.finish(156, 3)

# --- the view draws back over the band's yard; an imp guards the flag
lv.obj("Camera/ZoomZone", 100, 6, {"orthographicSize": 4.0}, w=24, h=6)
lv.obj("Enemies/Minion", 130, 3, patrol(1, 1))
# Embers under the brute, ice under the bomber, a charged plate under the exploder: the band
# stands in them burning, frozen and shocked.
lv.obj("ShockZone", 95, 3.5, w=3, h=1)
lv.obj("BurnZone", 99, 3.5, w=3, h=1)
lv.obj("FreezeZone", 107, 3.5, w=3, h=1)

# --- the wading pool before the flag: the road dips a tile into water the hero wades through (head
# above the surface); a piranha cruises it and bites at the hero's legs. The sword or a dart ends it.
lv.ground(138, 148, top=2)
lv.obj("Enemies/WaterZone", 143, 2.5, w=10, h=1, name="Pool")
lv.obj("Enemies/Swimmer", 144.5, 2.35, patrol(3.5, 3))
lv.coins(140.5, 2.6, 3, step=2)
lv.write(sys.argv[1] if len(sys.argv) > 1 else None)
