#!/usr/bin/env python3
"""Writes Dummy.jsonl: scrolls the street to the training dummy, taps it, drags its left hand up, turns
the dummy by dragging beside it, presses the reset button (the editor's pose comes back), poses the hand
again and leaves through the header's close button; quitting saves the pose. A second run on the same
--data-dir shows the dummy in that pose after the same scroll. Run with --skip-tutorial --frames 1720."""
import json

from script_timing import place

events = []


def add(frame, kind, x, y):
    events.append({"frame": frame, "type": kind, "x": round(x, 1), "y": round(y, 1)})


def drag(start, frames, a, b):
    add(start, "down", *a)
    for i in range(1, frames + 1):
        add(start + i, "move", a[0] + (b[0] - a[0]) * i / frames, a[1] + (b[1] - a[1]) * i / frames)
    add(start + frames + 1, "up", *b)


# scroll left twice
drag(60, 30, (60, 560), (480, 560))
drag(100, 30, (60, 560), (480, 560))
# tap the dummy
add(260, "down", 215, 380)
add(262, "up", 215, 380)
HAND = (98, 417)
drag(300, 30, HAND, (60, 600))          # the left hand up
drag(380, 30, (470, 700), (350, 700))     # turn the dummy
add(460, "down", 270, 110)                # reset
add(462, "up", 270, 110)
drag(520, 30, HAND, (70, 580))           # pose again
drag(580, 30, (470, 700), (380, 700))     # and turn
add(700, "down", 480, 790)                # leave (the header's close button)
add(702, "up", 480, 790)
with open("Dummy.jsonl", "w") as out:
    for e in place(events):
        out.write(json.dumps(e) + "\n")
