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

CAT = (240, 340)  # the cat where the session starts (pointer pixels, origin bottom left)
EDGE = (20, 420)  # held at the left edge, the camera pans toward the mattress
EDGE_FRAMES = int(os.environ.get("EDGE_FRAMES", "60"))
HOVER = (int(os.environ.get("HOVER_X", "210")), int(os.environ.get("HOVER_Y", "375")))  # over the mattress
CORD = (345, 480)  # the cord's handle in the zoomed view

events = []


def add(frame, kind, point):
    events.append({"frame": frame, "type": kind, "x": point[0], "y": point[1]})


def tap(frame, point):
    add(frame, "down", point)
    add(frame + 2, "up", point)


def move(frame, start, end, steps):
    for i in range(1, steps + 1):
        add(frame + i, "move", (start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps))
    return frame + steps


f = 60
add(f, "down", CAT)
f = move(f, CAT, (CAT[0], CAT[1] + 100), 10)
f = move(f, (CAT[0], CAT[1] + 100), EDGE, 20)
f = move(f, EDGE, EDGE, EDGE_FRAMES)
f = move(f, EDGE, HOVER, 10)
f = move(f, HOVER, HOVER, 120)
DROP = f + 1
add(DROP, "up", HOVER)
tap(DROP + 180, CORD)
tap(DROP + 360, CORD)

with open(os.path.join(HERE, "PullCord.jsonl"), "w") as out:
    out.write("\n".join(json.dumps(e) for e in timing.place(events, ride_tap_up=DROP)) + "\n")
