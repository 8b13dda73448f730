#!/usr/bin/env python3
"""Writes docs/levels.md: the first world's levels in one table (time to finish and deaths on the
recorded finish route, enemies, scrolls, object kinds used) and the audit of object kinds, i.e.
which placeable templates no level uses yet. From the repository root, after building the game:

    python3 tools/levels/world_report.py             # plays every level's finish route
    python3 tools/levels/world_report.py --no-play   # the maps only (times and deaths left open)

A level's figures come from content/resources/LevelMap/Final Level/Level Map N.tmj and from a run
of tests/levels/replays/level_N_finish.replay (the same run the level's test makes)."""
import argparse
import json
import pathlib
import re
import subprocess
import tempfile

from levelkit import BACKGROUNDS, LEVEL_THEMES, LEVELS, ROOT

TEMPLATES = ROOT / "content/templates"
REPLAYS = ROOT / "tests/levels/replays"
OUT = ROOT / "docs/levels.md"
WORLD = range(1, 11)
TICK = 1 / 60
# Objects every level has, and what the looks add: not a level's own idea.
FRAME = {"Player", "StartPoint"} | set(BACKGROUNDS.values())
# Templates no level is meant to place, though nothing in the content names them: why not.
NOT_LEVEL_OBJECTS = {
    "Arrow": "a projectile (an arrow under gravity) for an enemy's ranged attack to shoot; the shipped "
             "archer shoots `EnemyBullet`",
    "TestEnemy": "a slime that only stands and takes hits, for trying the enemy base out in test maps",
}
IDEAS = {
    1: "running, jumping and darts", 2: "wall jumps", 3: "dodges through lasers", 4: "moving-platform crossings",
    5: "spear and flame gauntlets", 6: "enemy ambushes", 7: "a key-and-gate puzzle", 8: "a dark room",
    9: "a teleport route", 10: "the first boss",
}


def map_objects(path):
    """Every placed object of a map, group layers included."""
    def walk(layers):
        for layer in layers:
            if layer["type"] == "objectgroup":
                yield from layer["objects"]
            elif layer["type"] == "group":
                yield from walk(layer.get("layers", []))
    return list(walk(json.loads(path.read_text())["layers"]))


def all_templates():
    return sorted(str(p.relative_to(TEMPLATES).with_suffix("")) for p in TEMPLATES.rglob("*.json"))


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings(v)


def without_comments(text):
    return re.sub(r"^\s*//.*$", "", text, flags=re.M)


def spawned_templates(names):
    """Templates another template, a scene or the code names (projectiles, effects, pieces of the
    interface, pool entries): the game can make those itself."""
    named = set()
    files = list(TEMPLATES.rglob("*.json")) + list((ROOT / "content/scenes").glob("*.json"))
    for f in files:
        own = str(f.relative_to(TEMPLATES).with_suffix("")) if TEMPLATES in f.parents else None
        for s in strings(json.loads(without_comments(f.read_text()))):
            if s in names and s != own:
                named.add(s)
    for f in (ROOT / "src").rglob("*.cpp"):
        named |= names & set(re.findall(r'"([A-Za-z0-9/]+)"', f.read_text()))
    return named


def run(level, replay, ticks):
    """The trace of a headless run of the shipped level on `replay`, one dict per tick."""
    exe = next((p for p in (ROOT / "build/release/app/dartblade", ROOT / "build/test-release/app/dartblade")
                if p.exists()), None)
    if exe is None:
        raise SystemExit("world_report: build the game first (build/release or build/test-release)")
    with tempfile.TemporaryDirectory() as data:
        trace = pathlib.Path(data) / "trace.jsonl"
        subprocess.run([str(exe), "--content-dir", str(ROOT / "content"), "--headless", "--level", str(level),
                        "--replay", str(replay), "--trace", str(trace), "--data-dir", data, "--ticks", str(ticks)],
                       check=True, capture_output=True)
        return [json.loads(line) for line in trace.read_text().splitlines()]


def route(level):
    """Time to finish and deaths on the level's finish route, or None without one."""
    replay = REPLAYS / f"level_{level}_finish.replay"
    if not replay.exists():
        return None
    ticks = run(level, replay, 7000)
    start = next((t["tick"] for t in ticks if t["state"] == "Playing"), None)
    finish = next((t["tick"] for t in ticks if t["state"] == "Finish"), None)
    deaths = sum(1 for a, b in zip(ticks, ticks[1:]) if b["lives"] < a["lives"])
    return {"time": None if finish is None or start is None else (finish - start) * TICK, "deaths": deaths}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--no-play", action="store_true", help="leave times and deaths open")
    args = ap.parse_args()
    names = all_templates()
    spawned = spawned_templates(set(names))
    used_by = {n: [] for n in names}
    rows = []
    for level in WORLD:
        path = LEVELS / f"Level Map {level}.tmj"
        if not path.exists():
            rows.append(f"| {level} | {IDEAS[level]} | no map yet | | | | | |")
            continue
        doc = json.loads(path.read_text())
        objects = map_objects(path)
        kinds = sorted({o["type"] for o in objects if o.get("type")})
        for k in kinds:
            used_by.setdefault(k, []).append(level)
        enemies = sum(1 for o in objects if o.get("type", "").startswith("Enemies/") or o.get("type") == "Bosses/Boss1")
        scrolls = sum(1 for o in objects if o.get("type") == "Scroll")
        played = None if args.no_play else route(level)
        if played is None:
            time, deaths = "no finish route yet" if not args.no_play else "", ""
        else:
            time = "does not finish" if played["time"] is None else f"{played['time']:.1f} s"
            deaths = str(played["deaths"])
        own = [k for k in kinds if k not in FRAME]
        rows.append(f"| {level} | {IDEAS[level]} | {LEVEL_THEMES[level]}, {doc['width']} x {doc['height']} | {time} | "
                    f"{deaths} | {enemies} | {scrolls} | {len(own)}: {', '.join(f'`{k}`' for k in own)} |")
    # A kind a level places counts whatever else makes it; of the rest, those nothing names are the
    # kinds only a level can show.
    placeable = [n for n in names if used_by.get(n) or (n not in spawned and n not in NOT_LEVEL_OBJECTS)]
    unused = [n for n in placeable if not used_by.get(n)]
    spawned = sorted(n for n in names if n not in placeable and n not in NOT_LEVEL_OBJECTS)
    lines = [
        "# The first world",
        "",
        "Written by `python3 tools/levels/world_report.py` from the level maps and a run of each level's",
        "recorded finish route (`tests/levels/replays/level_N_finish.replay`); do not edit by hand. Time to",
        "finish is from the start of play (after the level's opening card) to the finish (the flag, or the",
        "boss's fall in level 10); deaths are the lives the route loses. Object kinds leave out the hero, the",
        "start marker and the theme's backdrop.",
        "",
        "| Level | Idea | Theme, size (tiles) | Time to finish | Deaths | Enemies | Scrolls | Object kinds used |",
        "|---|---|---|---|---|---|---|---|",
        *rows,
        "",
        "## Every object kind at least once",
        "",
        "Placeable templates are those of `content/templates/` that a level places, or that no other",
        "template, scene or code names (those the game makes itself: projectiles, effects, pieces of the",
        "interface).",
        "",
        f"{len(placeable) - len(unused)} of {len(placeable)} placeable templates appear in a level.",
        "",
    ]
    if unused:
        lines += ["Not used by any level yet:", ""] + [f"- `{n}`" for n in unused] + [""]
    else:
        lines += ["Every placeable template appears in at least one level.", ""]
    lines += ["| Template | Levels |", "|---|---|"]
    lines += [f"| `{n}` | {', '.join(map(str, used_by.get(n) or [])) or '—'} |" for n in placeable]
    lines += ["", "Made by the game, not placed: " + ", ".join(f"`{n}`" for n in spawned) + ".", ""]
    lines += ["Not level objects, so left out of the count:", ""]
    lines += [f"- `{n}`: {why}" for n, why in sorted(NOT_LEVEL_OBJECTS.items()) if n in names] + [""]
    OUT.write_text("\n".join(lines))
    print("wrote", OUT)


if __name__ == "__main__":
    main()
