#!/usr/bin/env python3
"""Writes Ladder.jsonl for `catgame --headless --frames 320 --skip-tutorial`: taps the street's closed ladder
on the left house front (the old man rages, the ladder shakes), closes the interstitial advert that the
cat's refusal brings, and the cat shakes its head."""
import json
import sys

out_path = sys.argv[1] if len(sys.argv) > 1 else "Ladder.jsonl"
LADDER = (16, 490)  # pointer pixels, origin bottom left
CLOSE_ADVERT = (485, 905)
events = [{"frame": 200, "type": "down", "x": LADDER[0], "y": LADDER[1]},
          {"frame": 201, "type": "up", "x": LADDER[0], "y": LADDER[1]},
          {"frame": 240, "type": "down", "x": CLOSE_ADVERT[0], "y": CLOSE_ADVERT[1]},
          {"frame": 241, "type": "up", "x": CLOSE_ADVERT[0], "y": CLOSE_ADVERT[1]}]
with open(out_path, "w") as out:
    out.write("\n".join(json.dumps(e) for e in events) + "\n")
