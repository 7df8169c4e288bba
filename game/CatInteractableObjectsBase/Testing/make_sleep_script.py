#!/usr/bin/env python3
"""Writes Sleep.jsonl for `catgame --headless --frames 380 --data-dir D` (D from make_sleep_data.py): scrolls
the basement to the mattress, taps it (the cat lies down, the cord drops in) and pulls the cord at frame
300: the cat falls asleep and the sleeping controls count down to full energy."""
import json

events = []


# the game takes about 100 frames to show the cat
START = 100


def add(frame, kind, x, y):
    events.append({"frame": START + frame, "type": kind, "x": x, "y": y})


add(60, "down", 60, 560)
for i in range(1, 41):
    add(60 + i, "move", 60 + 340 * i // 40, 560)
add(101, "up", 400, 560)
add(180, "down", 165, 325)  # the mattress
add(182, "up", 165, 325)
add(230, "down", 485, 905)  # closes the interstitial advert shown as the interaction starts
add(232, "up", 485, 905)
add(330, "down", 345, 465)  # the cord's handle after the zoom
add(332, "up", 345, 465)

with open("Sleep.jsonl", "w") as out:
    out.write("\n".join(json.dumps(e) for e in events) + "\n")
