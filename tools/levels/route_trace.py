#!/usr/bin/env python3
"""Plays a level headless on a replay and prints the hero's path, to time a route by reading it.

    python3 tools/levels/route_trace.py 4 tests/levels/replays/level_4_finish.replay --ticks 3000
    python3 tools/levels/route_trace.py 4 run.replay --every 5 --from 400 --to 700 --objects 12,13

Each printed row: tick, state, hero x/y/vx/vy, grounded (G) or in the air (-), health, lives, and the
positions of the objects named by --objects. Taken scrolls, deaths, state changes and log lines are
always printed. Run from the repository root after building build/release."""
import argparse
import json
import pathlib
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("level", type=int)
    ap.add_argument("replay")
    ap.add_argument("--ticks", type=int, default=3000)
    ap.add_argument("--every", type=int, default=10)
    ap.add_argument("--from", dest="start", type=int, default=0)
    ap.add_argument("--to", type=int, default=10**9)
    ap.add_argument("--objects", default="")
    ap.add_argument("--map", help="a map file to play instead of the level's own (--level-file)")
    ap.add_argument("--exe", default=str(ROOT / "build/release/app/dartblade"))
    args = ap.parse_args()
    watch = {int(i) for i in args.objects.split(",") if i}
    with tempfile.TemporaryDirectory() as data:
        trace = pathlib.Path(data) / "trace.jsonl"
        cmd = [args.exe, "--content-dir", str(ROOT / "content"), "--headless", "--level", str(args.level),
               "--replay", args.replay, "--trace", str(trace), "--data-dir", data, "--ticks", str(args.ticks)]
        if args.map:
            cmd += ["--level-file", args.map]
        subprocess.run(cmd, check=False)
        last_state, last_lives, scrolls = None, None, None
        for line in trace.read_text().splitlines():
            t = json.loads(line)
            tick, hero = t["tick"], t.get("hero", {})
            ids = {o["id"] for o in t.get("objects", []) if o["template"] == "Scroll"}
            events = []
            if t["state"] != last_state:
                events.append(f"state {t['state']}")
            if last_lives is not None and t.get("lives") != last_lives:
                events.append(f"lives {last_lives}->{t.get('lives')}")
            if scrolls is not None and ids != scrolls:
                events.append(f"scroll taken {sorted(scrolls - ids)}")
            events += [f"log {entry}" for entry in t.get("log", [])]
            last_state, last_lives, scrolls = t["state"], t.get("lives"), ids
            show = args.start <= tick <= args.to and tick % args.every == 0
            if show or events:
                row = (f"{tick:5d} {t['state'][:4]} x={hero.get('x', 0):8.3f} y={hero.get('y', 0):7.3f} "
                       f"vx={hero.get('vx', 0):6.2f} vy={hero.get('vy', 0):6.2f} "
                       f"{'G' if hero.get('grounded') else '-'} h={hero.get('health')} L={t.get('lives')} d={t.get('darts')}")
                for o in t.get("objects", []):
                    if o["id"] in watch:
                        row += f" #{o['id']}=({o['x']:.2f},{o['y']:.2f})"
                        if "health" in o:
                            row += f"{'X' if o.get('dead') else ''}{o['health']}"
                print(row + ("   " + "; ".join(events) if events else ""))


if __name__ == "__main__":
    main()
