#!/usr/bin/env python3
"""Writes OldManTeeth.jsonl, the second session after OldMan.jsonl on the same data folder with the teeth put
on the street (put_teeth_on_street.py): closes the session's offer modal, scrolls left to the ladder and
drags the teeth lying by the hydrant onto the old man; he takes them ("OldMan: the teeth ... are his now",
"OldManService: the ladder is opened for good"), is pleased and puts them in, and the ladder lowers 4.5 s
after the drop. Run with --skip-tutorial --frames 1250. Pointer pixels, origin bottom left."""
import json

from script_timing import OFFER_CLOSE

TEETH = (417, 298)     # the teeth by the hydrant, after the scroll
OVER_HIM = (350, 372)  # held in front of his coat

events = []


def add(frame, kind, x, y):
    events.append({"frame": frame, "type": kind, "x": round(x), "y": round(y)})


add(480, "down", *OFFER_CLOSE)             # the second session's only offer modal
add(482, "up", *OFFER_CLOSE)
add(720, "down", 60, 560)                  # the camera to the ladder
for i in range(1, 41):
    add(720 + i, "move", 60 + 385 * i / 40, 560)
add(762, "up", 445, 560)
add(800, "down", *TEETH)                   # the teeth onto him, held still over him, let go
for i in range(1, 21):
    add(800 + i, "move", TEETH[0] + (OVER_HIM[0] - TEETH[0]) * i / 20, TEETH[1] + (OVER_HIM[1] - TEETH[1]) * i / 20)
add(851, "up", *OVER_HIM)

with open("OldManTeeth.jsonl", "w") as out:
    for event in events:
        out.write(json.dumps(event) + "\n")
