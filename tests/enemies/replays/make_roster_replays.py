#!/usr/bin/env python3
"""Writes roster_<Kind>.replay for the roster maps (../maps/make_roster_maps.py).

The hero stands still for the first 1000 ticks while the enemy patrols its step, then goes for it:
"advance" walks right, jumps onto the step and keeps walking into the enemy; "hold" does the same
but stops on the step and lets the enemy come; "wait" stops there too and walks on into the enemy
at `slash`; "darts" stops there and, from `slash` on, throws its three darts at the enemy (for the
archer, which shoots from afar); "low" steps to x 8 on the low floor and waits (for
the flyer, which comes down to it). From `slash` on the hero swings the sword three times a
second, late enough for the enemy to have its first go. Run from this folder.
"""

KINDS = {
    "Walker": ("hold", 1340),
    "Archer": ("darts", 1560),
    "Bomber": ("advance", 1180),
    "Summoner": ("advance", 1180),
    "Minion": ("hold", 1340),
    "Exploder": ("hold", 1340),
    "Swimmer": ("hold", 1340),
    "Flyer": ("low", 1260),
    "Brute": ("hold", 2060),
}

for kind, (mode, slash) in KINDS.items():
    lines = [f"# The {kind} on its roster map: {mode}, sword from tick {slash} (see make_roster_replays.py)."]
    if mode == "low":
        lines += ["1000 down D", "1100 up D"]
    else:
        lines += ["1000 down D", "1110 down Space", "1125 up Space"]
        if mode in ("hold", "wait", "darts"):
            lines.append("1175 up D")
        if mode == "wait":
            lines.append(f"{slash} down D")
    if mode == "darts":
        for t in range(slash, slash + 120, 40):
            lines += [f"{t} down K", f"{t + 3} up K"]
    else:
        for t in range(slash, 3400, 20):
            lines += [f"{t} down J", f"{t + 3} up J"]
    with open(f"roster_{kind}.replay", "w") as f:
        f.write("\n".join(lines) + "\n")
