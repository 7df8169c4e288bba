#!/usr/bin/env python3
"""Writes FirstSession.jsonl: a first session with the shipped defaults shows the mega-pack modal, then the
subscription modal; the script closes each with its close button once the button has come (3 s after the
modal). Run with --frames 900. The script's y counts from the bottom of the 540 x 960 screen."""
import json

H = 960
events = []


def tap(frame, x, y_from_top):
    events.append({"frame": frame, "type": "down", "x": x, "y": H - y_from_top})
    events.append({"frame": frame + 2, "type": "up", "x": x, "y": H - y_from_top})


CLOSE = (473, 155)      # the variants' close button, top right of the panel

tap(480, *CLOSE)        # the mega-pack modal
tap(780, *CLOSE)        # the subscription modal
with open("FirstSession.jsonl", "w") as out:
    for e in events:
        out.write(json.dumps(e) + "\n")
