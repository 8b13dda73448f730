#!/usr/bin/env python3
"""Adds the first level's moving platforms and traps to its Tiled map, with fresh object ids from
`nextobjectid` (the same way tools/levels/add_level1_enemies.py adds its enemies).

Run from the repository root after taking main's map: python3 tools/levels/add_level1_platforms.py
Running it twice adds nothing. Everything sits past the saw lane, where the first level's other
recorded replays never go: from the climbing shaft to the key gate.
"""
import sys

from add_level1_enemies import add_objects

# name, template, x, y (world units, y up), properties[, polyline relative to (x, y)]
PLATFORMS_AND_TRAPS = [
    # At the shaft's foot: a spring that starts the climb between its walls.
    ("ShaftSpring", "Traps/Spring", 66.5, 4.0, []),
    # Off the right end of the shaft's top: a shuttle flush with it, over the big block; dropping off
    # its far end passes the third scroll.
    ("TopShuttle", "Platforms/Platform", 76.0, 19.75, [("localWaypoints", "string", "[[0, 0], [8, 0]]"),
                                                       ("waitTime", "float", 1.0)]),
    # Below the shaft's top, over the big block: the other way down, a spiked block that shakes, falls
    # with the hero and breaks on the block.
    ("SpikedBlock", "Platforms/FallingSpikedBlock", 76.5, 16.0, []),
    # On the big block, between where the spiked block lands and the key: spikes to jump.
    ("BlockSpikes", "Traps/Spikes", 82.5, 9.0, []),
    # Over the pit: a lift flush with the big block's end at the top and with the far floor at the
    # bottom, so the hero gets down and across without the long jump.
    ("PitLift", "Platforms/MovingPlatform", 88.5, 8.75, [("waitTime", "float", 1.0)], [(0, 0), (2, -5)]),
    # In the floor of the dark tunnel, by its mouth: spears for whoever explores it.
    ("TunnelSpears", "Traps/SpearTrap", 84.0, 4.0, []),
    # Between the lift and the key gate: a fire jet to time.
    ("GateFlame", "Traps/Flame", 95.0, 4.0, []),
]


def main():
    return add_objects(PLATFORMS_AND_TRAPS)


if __name__ == "__main__":
    sys.exit(main())
