#!/usr/bin/env python3
"""Writes Nest.jsonl: a quick tap on the slingshot lying left of the bin flies it into the weapon cell
(weapon mode on); one drag of 80 pixels up and to the right from the middle of the screen aims it at the
nest on its pole and lifting the finger shoots the stone, which knocks the nest down; the golden egg then
glows below. Run with --skip-tutorial --frames 1180 (a fresh data folder: the nest falls once for good)."""
import json

from script_timing import AFTER_OFFERS, place

events = []


def add(frame, kind, x, y):
    events.append({"frame": frame, "type": kind, "x": x, "y": y})


# the slingshot into the weapon slot
add(150, "down", 116, 303)
add(151, "up", 116, 303)
# aim at the nest and shoot
START = (270, 380)
AIM = (80, 80)
add(260, "down", *START)
for i in range(1, 21):
    add(260 + i, "move", START[0] + AIM[0] * i // 20, START[1] + AIM[1] * i // 20)
add(300, "up", START[0] + AIM[0], START[1] + AIM[1])

with open("Nest.jsonl", "w") as f:
    for e in place(events, start=AFTER_OFFERS):
        f.write(json.dumps(e) + "\n")
