#!/usr/bin/env python3
"""Writes GlassMoney.jsonl for `catgame --headless --skip-tutorial --frames 1900 --input GlassMoney.jsonl
--data-dir D --log-file L` on a fresh D: scrolls the street to its right end, takes the brick lying left of
the glass money box, carries it above the case and throws it down onto the roof; then, ten times in all,
takes it from the roof, lifts it and throws it down again. Every throw is a hit ("GlassMoney ...: hit N of
10"); the tenth shatters the glass and a second later the box pays out ("pays out 100 SOFT") with the
rewards screen. Pointer pixels, origin bottom left."""
import json

from script_timing import AFTER_OFFERS, place

BRICK = (277, 304)       # the brick on the path left of the box, after the scroll
ABOVE = (333, 450)       # above the case's roof (carried things stay left of x = 10)
ROOF = (333, 404)        # the brick lying on the roof
LIFTED = (333, 430)      # lifted above the roof, where each throw starts
THROWN = (333, 424)      # a short push down at the release

events = []


def add(frame, kind, x, y):
    events.append({"frame": frame, "type": kind, "x": round(x), "y": round(y)})


def move(start, begin, end, frames):
    for i in range(1, frames + 1):
        add(start + i, "move", begin[0] + (end[0] - begin[0]) * i / frames, begin[1] + (end[1] - begin[1]) * i / frames)
    return start + frames


def drag(start, begin, end, frames):
    add(start, "down", *begin)
    frame = move(start, begin, end, frames)
    add(frame + 1, "up", *end)
    return frame + 1


def throw(start, pick, over, hold):
    """Takes the brick at `pick`, carries it to `over`, holds it there, pushes it down and lets go."""
    add(start, "down", *pick)
    frame = move(start, pick, over, 20)
    frame = move(frame + hold, over, THROWN, 3)
    add(frame + 1, "up", *THROWN)
    return frame + 1


# the camera to the right end of the street
f = 110
for _ in range(3):
    f = drag(f, (480, 560), (140, 560), 40) + 10
f = throw(f + 150, BRICK, ABOVE, 30)  # once the camera has come to rest
for _ in range(9):
    f = throw(f + 60, ROOF, LIFTED, 25)

with open("GlassMoney.jsonl", "w") as out:
    for event in place(events, start=AFTER_OFFERS):
        out.write(json.dumps(event) + "\n")
