#!/usr/bin/env python3
"""Writes PullCord.jsonl for `catgame --headless --skip-tutorial --frames 1500 --input PullCord.jsonl
--data-dir D --log-file L`, with D made by a first run (`--skip-tutorial --frames 220`) and
`../../../CatInteractableObjectsBase/Testing/make_sleep_data.py D` (saved in the basement with 40 % energy:
a full cat does not sleep). After the session's two offers it picks the cat up at the needs point, drops it
on the mattress (the cat lies down, the interstitial is closed, the cord drops in), then pulls the cord
twice: the cat falls asleep (the lamps go dark) and wakes at the second pull."""
import importlib.util
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location(
    "script_timing", os.path.join(HERE, "..", "..", "Street", "Testing", "script_timing.py"))
timing = importlib.util.module_from_spec(spec)
spec.loader.exec_module(timing)

CAT = (270, 330)  # the cat at the needs point, beside the mattress (pointer pixels, origin bottom left)
HOVER = (240, 375)  # the finger over the mattress, the held cat hanging below it
CORD = (317, 520)  # the cord's handle in the zoomed view

events = []


def add(frame, kind, point):
    events.append({"frame": frame, "type": kind, "x": point[0], "y": point[1]})


def tap(frame, point):
    add(frame, "down", point)
    add(frame + 2, "up", point)


f = 60
add(f, "down", CAT)
for i in range(1, 11):
    add(f + i, "move", (CAT[0], CAT[1] + 10 * i))
f += 10
for i in range(1, 11):
    add(f + i, "move", (CAT[0] + (HOVER[0] - CAT[0]) * i // 10, CAT[1] + 100 + (HOVER[1] - CAT[1] - 100) * i // 10))
f += 10
for i in range(1, 121):
    add(f + i, "move", HOVER)
DROP = f + 121
add(DROP, "up", HOVER)
tap(DROP + 180, CORD)
tap(DROP + 320, CORD)

with open(os.path.join(HERE, "PullCord.jsonl"), "w") as out:
    out.write("\n".join(json.dumps(e) for e in timing.place(events, ride_tap_up=DROP)) + "\n")
