#!/usr/bin/env python3
"""Writes CartRide.jsonl for `catgame --headless --frames 760`: picks the cat up, holds it over the
shopping cart behind it until the held cat rests (the cart is outlined), lets go, closes the interstitial
advert that the interaction's start shows, and holds the interaction screen's right arrow: the cart rolls
right, faster and faster, and tips at the street's right cart limit; the cat is flung out, lands and walks
back."""
import json
import sys

HOVER = (int(sys.argv[1]) if len(sys.argv) > 1 else 275, int(sys.argv[2]) if len(sys.argv) > 2 else 420)
out_path = sys.argv[3] if len(sys.argv) > 3 else "CartRide.jsonl"
events = []


# the game takes about 100 frames to show the cat
START = 100


def add(frame, kind, x, y):
    events.append({"frame": START + frame, "type": kind, "x": x, "y": y})


# pointer pixels, origin bottom left; the cat stands at the screen's centre, the cart just behind it
CAT = (270, 320)
add(60, "down", *CAT)
for i in range(1, 11):
    add(60 + i, "move", CAT[0] + (HOVER[0] - CAT[0]) * i // 10, CAT[1] + (HOVER[1] - CAT[1]) * i // 10)
f = 70
for i in range(1, 121):
    add(f + i, "move", *HOVER)
f += 121
add(f, "up", *HOVER)
add(f + 50, "down", 485, 905)  # closes the interstitial advert shown as the interaction starts
add(f + 52, "up", 485, 905)
RIGHT_ARROW = (451, 175)  # the interaction screen's right cart arrow
add(f + 90, "down", *RIGHT_ARROW)
for i in range(1, 241):
    add(f + 90 + i, "move", *RIGHT_ARROW)
add(f + 331, "up", *RIGHT_ARROW)

with open(out_path, "w") as out:
    out.write("\n".join(json.dumps(e) for e in events) + "\n")
