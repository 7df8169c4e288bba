#!/usr/bin/env python3
"""Writes Swing.jsonl: scrolls the street to the swing, taps it, then pushes the seat with quick taps
where it hangs at rest (a tap that misses the swinging seat does nothing) and grabs it once with a
long press; the seat circles the bar, counting uses, until the swing breaks; the repair offer is
declined and the visit ends. Run with --skip-tutorial --frames 2620."""
import json

from script_timing import place

events = []


def add(frame, kind, x, y):
    events.append({"frame": frame, "type": kind, "x": x, "y": y})


# scroll to the swing
add(60, "down", 400, 560)
for i in range(1, 41):
    add(60 + i, "move", 400 - 340 * i // 40, 560)
add(101, "up", 60, 560)
# tap the swing
add(250, "down", 310, 460)
add(252, "up", 310, 460)
SEAT = (300, 398)  # beside the cat, on the seat's press area
# one long press that grabs the seat and lifts it to the side, then quick pushes
add(300, "down", *SEAT)
for i in range(1, 21):
    add(318 + i, "move", SEAT[0] + 6 * i, SEAT[1] + 8 * i)
add(345, "up", SEAT[0] + 120, SEAT[1] + 160)
for frame in range(420, 1400, 45):
    add(frame, "down", *SEAT)
    add(frame + 2, "up", *SEAT)
# decline the repair: the visit ends and the still swing shows broken
add(1760, "down", 470, 700)
add(1762, "up", 470, 700)
with open("Swing.jsonl", "w") as out:
    for e in place(events):
        out.write(json.dumps(e) + "\n")
