#!/usr/bin/env python3
"""Writes Mailbox.jsonl for `catgame --headless --skip-tutorial --frames 1740 --input Mailbox.jsonl --data-dir D`
(a fresh D): scrolls the street to its right end, taps the mailbox (the envelope comes to the camera and
the letter screen opens), types the code 1 2 3 4 5 6 7 8 of the prize table on the letter's keyboard (the
letter is posted, the mail bus drives past and leaves a prize box beside the mailbox) and, once the bus
has gone, taps the box (the beret flies to the camera and the rewards screen shows it). Pointer pixels,
origin bottom left."""
import json

from script_timing import AFTER_OFFERS, place

MAILBOX = (480, 350)    # the mailbox with the camera at the street's right end
BOX = (432, 272)        # the prize box left of it
# The letter's keys: four to a row, key 0 at the top left.
def key(index):
    return (105 + 110 * (index % 4), 500 - 110 * (index // 4))
CODE = [1, 2, 3, 4, 5, 6, 7, 8]

events = []


def add(frame, kind, x, y):
    events.append({"frame": frame, "type": kind, "x": round(x), "y": round(y)})


def drag(start, begin, end, frames):
    add(start, "down", *begin)
    for i in range(1, frames + 1):
        add(start + i, "move", begin[0] + (end[0] - begin[0]) * i / frames, begin[1] + (end[1] - begin[1]) * i / frames)
    add(start + frames + 1, "up", *end)


def tap(frame, at):
    add(frame, "down", *at)
    add(frame + 2, "up", *at)


for start in (110, 150, 190, 230):              # the camera to the right end of the street
    drag(start, (500, 600), (100, 600), 30)
tap(300, MAILBOX)
for i, k in enumerate(CODE):                  # the letter screen is up about 80 frames after the tap
    tap(390 + 8 * i, key(k))
tap(940, BOX)                                 # the bus has gone about 850

with open("Mailbox.jsonl", "w") as out:
    for event in place(events, start=AFTER_OFFERS):
        out.write(json.dumps(event) + "\n")
