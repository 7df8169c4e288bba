#!/usr/bin/env python3
"""Writes OldMan.jsonl for `catgame --headless --skip-tutorial --frames 1400 --input OldMan.jsonl --data-dir D
--log-file L` on a fresh data folder: scrolls the street left to the ladder, taps the old man sitting beside
it (he rages with his bubble, the ladder shakes and the cat refuses; the interstitial that the cat's refusal
starts with is closed), then, once the bubble is gone, taps the closed ladder (the same rage; no interstitial this time). Pointer
pixels, origin bottom left. `--screenshot F --at-frame 1000` shows him raging with his bubble by the
ladder."""
import json

from script_timing import AD_CLOSE, AD_DELAY, place

OLD_MAN = (340, 370)   # his coat, after the scroll
LADDER = (303, 530)    # the ladder's rungs above the air conditioner

events = []


def add(frame, kind, x, y):
    events.append({"frame": frame, "type": kind, "x": round(x), "y": round(y)})


def tap(frame, at):
    add(frame, "down", *at)
    add(frame + 2, "up", *at)


add(20, "down", 60, 560)                  # the camera to the ladder
for i in range(1, 41):
    add(20 + i, "move", 60 + 385 * i / 40, 560)
add(62, "up", 445, 560)
tap(120, OLD_MAN)
tap(120 + AD_DELAY - 4, AD_CLOSE)         # the refusal's interstitial
tap(420, LADDER)                          # no interstitial so soon after the first

with open("OldMan.jsonl", "w") as out:
    for event in place(events):
        out.write(json.dumps(event) + "\n")
