#!/usr/bin/env python3
"""Writes Lollipop.jsonl for `catgame --headless --frames 520 --skip-tutorial`: presses the street's lollipop
(left of the cat), lifts it slowly over the cat's chest, holds it still there (the lollipop is outlined)
and lets go: the cat eats it."""
import json
import sys

out_path = sys.argv[1] if len(sys.argv) > 1 else "Lollipop.jsonl"
events = []
START = 100  # the game takes about 100 frames to show the cat


def add(frame, kind, x, y):
    events.append({"frame": START + frame, "type": kind, "x": x, "y": y})


# pointer pixels, origin bottom left
LOLLIPOP = (193, 316)
CHEST = (270, 345)
add(60, "down", *LOLLIPOP)
for i in range(1, 31):
    add(60 + i, "move", LOLLIPOP[0] + (CHEST[0] - LOLLIPOP[0]) * i // 30, LOLLIPOP[1] + (CHEST[1] - LOLLIPOP[1]) * i // 30)
f = 90
for i in range(1, 61):
    add(f + i, "move", *CHEST)
add(f + 61, "up", *CHEST)

with open(out_path, "w") as out:
    out.write("\n".join(json.dumps(e) for e in events) + "\n")
