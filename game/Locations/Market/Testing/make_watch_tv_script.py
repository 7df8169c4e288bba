#!/usr/bin/env python3
"""Writes WatchTV.jsonl for `catgame --headless --frames 520 --input WatchTV.jsonl --data-dir D` (D from
make_market_data.py: saved in the mall) on the 540 x 960 headless screen (origin bottom left): picks the cat
up, holds it still over the TV stand and lets go (the cat watches), closes the interstitial advert, taps
the stand twice (two clip changes) and leaves through the interaction screen's exit."""
import json

events = []
# the game takes about 100 frames to show the cat
START = 100


def add(frame, kind, x, y):
    events.append({"frame": START + frame, "type": kind, "x": x, "y": y})


add(60, "down", 270, 330)  # the cat
for i in range(1, 41):
    add(60 + i, "move", 270 - 165 * i // 40, 330 + 60 * i // 40)
for i in range(1, 30):
    add(100 + i, "move", 105, 390)  # still over the stand: the finder outlines it
add(132, "up", 105, 390)
add(200, "down", 485, 905)  # closes the interstitial advert shown as the interaction starts
add(202, "up", 485, 905)
add(240, "down", TAP_X := 160, TAP_Y := 370)  # the stand beside the cat, after the camera jumped to it
add(242, "up", TAP_X, TAP_Y)
add(300, "down", TAP_X, TAP_Y)
add(302, "up", TAP_X, TAP_Y)
add(380, "down", EXIT_X := 480, EXIT_Y := 790)  # the interaction screen's exit (the header's close button)
add(382, "up", EXIT_X, EXIT_Y)

with open("WatchTV.jsonl", "w") as out:
    out.write("\n".join(json.dumps(e) for e in events) + "\n")
