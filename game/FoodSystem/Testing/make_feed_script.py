#!/usr/bin/env python3
"""Writes FeedTheCat.jsonl for `catgame --headless --skip-tutorial --frames 1240 --data-dir D` (D from
make_feed_data.py): after the session's offer modals, scrolls the mall to the food court, taps the table
(the cat sits down enlarged, the food screen opens and the table shows the two bought foods with their
counts) and taps the apple: the cat bites and its satiety rises; then closes the food screen, and the cat
is back on the floor. Frames counted from the game's start (script_timing.place moves them past the offer
modals)."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../Locations/Street/Testing"))
from script_timing import AFTER_OFFERS, place  # noqa: E402

events = []

# the game takes about 100 frames to show the cat
START = 100


def add(frame, kind, x, y):
    events.append({"frame": START + frame, "type": kind, "x": x, "y": y})


def tap(frame, x, y):
    add(frame, "down", x, y)
    add(frame + 2, "up", x, y)


add(20, "down", 480, 560)
for i in range(1, 41):
    add(20 + i, "move", 480 - 400 * i // 40, 560)
add(61, "up", 80, 560)
TABLE = (int(sys.argv[1]), int(sys.argv[2])) if len(sys.argv) > 2 else (255, 345)
FOOD = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) > 4 else (185, 445)
tap(150, *TABLE)
tap(260, *FOOD)
tap(340, 470, 755)  # the food screen's close button: the cat gets up

with open("FeedTheCat.jsonl", "w") as out:
    out.write("\n".join(json.dumps(e) for e in place(events, start=AFTER_OFFERS)) + "\n")
