#!/usr/bin/env python3
"""Writes StreetProps.jsonl for `catgame --headless --skip-tutorial --frames 1550 --input StreetProps.jsonl --data-dir D`:
drags a cardboard box into the shopping cart and taps the cart (it bounces and throws the box out), scrolls
the street to the car, taps its trunk (the firecracker jumps out in front of it), drags the bottle
beside it up and lets it fall onto the pavement (it shatters), then scrolls to the trash container and
drags a piece of trash onto it (it flies in and is registered). Pointer pixels, origin bottom left."""
import json

from script_timing import AFTER_OFFERS, place

CARDBOARD = (316, 306)       # the cardboard box in front of the cat at the start
OVER_CART = (384, 372)       # held in front of the cart's basket
CART = (400, 352)            # the cart's basket
TRUNK = (462, 380)           # the trunk lid after the first scroll
BOTTLE = (340, 295)          # the bottle beside the swing after the first scroll
BOTTLE_UP = (340, 520)
TRASH = (84, 282)           # the second piece of trash after the scroll back
OVER_BIN = (105, 350)        # in front of the trash container's body

events = []


def add(frame, kind, x, y):
    events.append({"frame": frame, "type": kind, "x": round(x), "y": round(y)})


def drag(start, begin, end, frames, hold=0):
    add(start, "down", *begin)
    for i in range(1, frames + 1):
        add(start + i, "move", begin[0] + (end[0] - begin[0]) * i / frames, begin[1] + (end[1] - begin[1]) * i / frames)
    add(start + frames + hold + 1, "up", *end)


def tap(frame, at):
    add(frame, "down", *at)
    add(frame + 2, "up", *at)


drag(110, CARDBOARD, OVER_CART, 20, 10)
tap(190, CART)
T = 130                                       # the rest as it ran before the cart
drag(T + 110, (480, 560), (140, 560), 40)     # the camera to the car
tap(T + 200, TRUNK)
drag(T + 260, BOTTLE, BOTTLE_UP, 20, 20)      # held 0.7 s: a drag, not a tap
drag(T + 450, (60, 560), (445, 560), 40)      # back along the street ...
drag(T + 500, (60, 560), (445, 560), 40)      # ... to the trash container
drag(T + 548, TRASH, OVER_BIN, 30, 15)

with open("StreetProps.jsonl", "w") as out:
    for event in place(events, start=AFTER_OFFERS):
        out.write(json.dumps(event) + "\n")
