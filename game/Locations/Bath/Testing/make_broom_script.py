#!/usr/bin/env python3
"""Writes Broom.jsonl for `catgame --headless --skip-tutorial --frames 2400 --input Broom.jsonl --data-dir D`
on a fresh data folder: after the first session's two offer modals the hygiene bar takes the cat to the
bathroom; the broom standing by the cat is dragged over the urine puddle and let go there (it sweeps the
three pieces and is put down beside it); the street is scrolled to the right while the cat, walking, slips
on the swept puddle's wet floor (its advert is closed); then the broom is dragged from where it lies over
the mushrooms and let go (it sweeps them away). Pointer pixels, origin bottom left; frames counted from the
game's start (script_timing.place moves them past the offer modals)."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../Street/Testing"))
from script_timing import AD_CLOSE, AFTER_OFFERS, place  # noqa: E402

HYGIENE_BAR = (330, 52)
BROOM = (302, 360)          # the broom's handle beside the cat in the bathroom
OVER_PUDDLE = (440, 340)    # the broom's bristles over the urine puddle
LYING_BROOM = (50, 350)     # the broom's handle where it lies after the scroll
OVER_MUSHROOMS = (460, 345)

events = []


def add(frame, kind, x, y):
    events.append({"frame": frame, "type": kind, "x": round(x), "y": round(y)})


def tap(frame, at):
    add(frame, "down", *at)
    add(frame + 2, "up", *at)


def drag(start, begin, end, frames, hold=0):
    add(start, "down", *begin)
    for i in range(1, frames + 1):
        add(start + i, "move", begin[0] + (end[0] - begin[0]) * i / frames,
            begin[1] + (end[1] - begin[1]) * i / frames)
    for i in range(hold):
        add(start + frames + 1 + i, "move", *end)
    add(start + frames + hold + 1, "up", *end)


tap(140, HYGIENE_BAR)                        # to the bathroom
drag(280, BROOM, OVER_PUDDLE, 30, 40)        # let go at 351: the sweep, about 6 s
drag(780, (480, 560), (140, 560), 40)        # the camera to the right
tap(930, AD_CLOSE)                           # the advert of the cat's slip on the wet floor (at 872)
drag(1100, (500, 560), (100, 560), 40)       # further right, the mushrooms in sight
drag(1200, LYING_BROOM, OVER_MUSHROOMS, 60, 60)

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "Broom.jsonl"), "w") as out:
    for event in place(events, start=AFTER_OFFERS):
        out.write(json.dumps(event) + "\n")
