#!/usr/bin/env python3
"""Writes ToiletVisit.jsonl for `catgame --headless --frames 900 --data-dir D` (D saved in the bathroom, see
README.md): picks the cat up, drags it to the screen's left edge, where the bathroom scrolls along
until the toilet shows, carries it over the toilet and holds it still until
the held cat rests (the toilet is outlined), lets go, and closes the interstitial advert that the
interaction's start shows. The cat sits 7.5 s on the toilet and the Toilet need fills."""
import json
import sys

HOVER = (int(sys.argv[1]) if len(sys.argv) > 1 else 195, int(sys.argv[2]) if len(sys.argv) > 2 else 390)
EDGE_FRAMES = int(sys.argv[3]) if len(sys.argv) > 3 else 30
out_path = sys.argv[4] if len(sys.argv) > 4 else "ToiletVisit.jsonl"
events = []


# the game takes about 100 frames to show the cat
START = 100


def add(frame, kind, x, y):
    events.append({"frame": START + frame, "type": kind, "x": x, "y": y})


# pointer pixels, origin bottom left; the cat stands at the screen's centre
CAT = (270, 320)
add(60, "down", *CAT)
for i in range(1, 11):
    add(60 + i, "move", CAT[0], CAT[1] + 10 * i)
f = 70
EDGE = (20, 420)
for i in range(1, 21):
    add(f + i, "move", CAT[0] + (EDGE[0] - CAT[0]) * i // 20, CAT[1] + 100 + (EDGE[1] - CAT[1] - 100) * i // 20)
f += 20
for i in range(1, EDGE_FRAMES + 1):
    add(f + i, "move", *EDGE)
f += EDGE_FRAMES
for i in range(1, 11):
    add(f + i, "move", EDGE[0] + (HOVER[0] - EDGE[0]) * i // 10, EDGE[1] + (HOVER[1] - EDGE[1]) * i // 10)
f += 10
for i in range(1, 121):
    add(f + i, "move", *HOVER)
f += 121
add(f, "up", *HOVER)
add(f + 50, "down", 485, 905)  # closes the interstitial advert shown as the interaction starts
add(f + 52, "up", 485, 905)

with open(out_path, "w") as out:
    out.write("\n".join(json.dumps(e) for e in events) + "\n")
