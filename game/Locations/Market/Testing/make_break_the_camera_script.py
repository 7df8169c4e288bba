#!/usr/bin/env python3
"""Writes BreakTheCamera.jsonl for `catgame --headless --frames 740 --input BreakTheCamera.jsonl --data-dir D`
(D: a data folder whose bag holds the slingshot, moved to the mall by `make_market_data.py D`) on the
540 x 960 headless screen (origin bottom left): scrolls to the fruit shelf, tries to grab a fruit (the
camera turns to it with its alert bubble), takes the slingshot out of the bag into the weapon cell, shoots
the camera and takes a fruit from the shelf."""
import json

events = []
# the game takes about 100 frames to show the cat
START = 100


def add(frame, kind, x, y):
    events.append({"frame": START + frame, "type": kind, "x": x, "y": y})


def drag(frame, x0, y0, x1, y1, steps, hold=0):
    add(frame, "down", x0, y0)
    for i in range(1, steps + 1):
        add(frame + i, "move", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
    for i in range(1, hold + 1):
        add(frame + steps + i, "move", x1, y1)
    add(frame + steps + hold + 1, "up", x1, y1)


def tap(frame, x, y):
    add(frame, "down", x, y)
    add(frame + 2, "up", x, y)


drag(40, 60, 230, 300, 230, 30)  # the floor: the view goes left to the fruit shelf
tap(110, 117, 405)  # a pear on the shelf: locked, the camera turns to it with its bubble
tap(200, 60, 142)  # the bag
drag(260, 131, 55, 38, 55, 20, 5)  # the slingshot from the bag into the weapon cell: weapon mode
drag(360, 270, 380, 210, 425, 20, 20)  # aim at the camera and shoot: the camera breaks and flips
tap(470, 66, 83)  # the weapon cell's unequip button: weapon mode off
add(580, "down", 117, 405)  # the pear, free now: held a moment, then taken from the shelf
drag(590, 117, 405, 300, 330, 20, 5)

with open("BreakTheCamera.jsonl", "w") as out:
    out.write("\n".join(json.dumps(e) for e in events) + "\n")
