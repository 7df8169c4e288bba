#!/usr/bin/env python3
"""Writes RoomProps.jsonl for `catgame --headless --skip-tutorial --frames 1000 --input RoomProps.jsonl
--data-dir D` on a new data folder: after the first session's offers it taps the hygiene bar (the bathroom
loads) and, at frame 960, drags the view to the right half of the room. `--screenshot F --at-frame 950`
shows the left half (sink with the duck and the bottle, hand dryer, closet, bells, hanging bulb, sock, towel),
`--at-frame 988` the right half (vent eyes, fan, cabins, paper closet)."""
import importlib.util
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location(
    "script_timing", os.path.join(HERE, "..", "..", "Street", "Testing", "script_timing.py"))
timing = importlib.util.module_from_spec(spec)
spec.loader.exec_module(timing)

HYGIENE_BAR = (330, 52)
events = [{"frame": 40, "type": "down", "x": HYGIENE_BAR[0], "y": HYGIENE_BAR[1]},
          {"frame": 42, "type": "up", "x": HYGIENE_BAR[0], "y": HYGIENE_BAR[1]},
          {"frame": 140, "type": "down", "x": 500, "y": 300}]
for i in range(1, 21):
    events.append({"frame": 140 + i, "type": "move", "x": 500 - 20 * i, "y": 300})
events.append({"frame": 161, "type": "up", "x": 100, "y": 300})

with open(os.path.join(HERE, "RoomProps.jsonl"), "w") as out:
    out.write("\n".join(json.dumps(e) for e in timing.place(events)) + "\n")
