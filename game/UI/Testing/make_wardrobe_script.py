#!/usr/bin/env python3
"""Writes wardrobe_try_on.jsonl: on a fresh data folder with `--skip-tutorial`, the wardrobe button, a try-on
of the cap, the BODY slot, a try-on of the red shirt, then the close button. Frames are counted from the
moment the street can be played and placed after the first session's offer modals by script_timing.py."""
import importlib.util
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location(
    "script_timing", os.path.join(HERE, "..", "..", "Locations", "Street", "Testing", "script_timing.py"))
timing = importlib.util.module_from_spec(spec)
spec.loader.exec_module(timing)

WARDROBE_BUTTON = (71, 769)
FIRST_CELL = (79, 195)  # the first item of the first section
BODY_TOGGLE = (227, 350)
CLOSE_BUTTON = (474, 760)


def tap(frame, at):
    return [{"frame": frame, "type": "down", "x": at[0], "y": at[1]},
            {"frame": frame + 2, "type": "up", "x": at[0], "y": at[1]}]


events = (tap(0, WARDROBE_BUTTON) + tap(60, FIRST_CELL) + tap(100, BODY_TOGGLE) + tap(150, FIRST_CELL)
          + tap(230, CLOSE_BUTTON))

if __name__ == "__main__":
    with open(os.path.join(HERE, "wardrobe_try_on.jsonl"), "w") as out:
        for event in timing.place(events):
            out.write(json.dumps(event) + "\n")
