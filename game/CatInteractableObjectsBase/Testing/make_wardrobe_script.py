#!/usr/bin/env python3
"""Writes Wardrobe.jsonl for `catgame --headless --frames 360 --skip-tutorial`: taps the satiety bar, which
takes the game to the mall, then taps the wardrobe corner left of the cat: the customisation screen opens."""
import json
import sys

out_path = sys.argv[1] if len(sys.argv) > 1 else "Wardrobe.jsonl"
SATIETY_BAR = (206, 52)  # pointer pixels, origin bottom left
WARDROBE = (138, 400)
events = [{"frame": 150, "type": "down", "x": SATIETY_BAR[0], "y": SATIETY_BAR[1]},
          {"frame": 152, "type": "up", "x": SATIETY_BAR[0], "y": SATIETY_BAR[1]},
          {"frame": 300, "type": "down", "x": WARDROBE[0], "y": WARDROBE[1]},
          {"frame": 301, "type": "up", "x": WARDROBE[0], "y": WARDROBE[1]}]
with open(out_path, "w") as out:
    out.write("\n".join(json.dumps(e) for e in events) + "\n")
