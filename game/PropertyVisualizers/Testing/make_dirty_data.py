#!/usr/bin/env python3
"""Prepares a data folder with a dirty cat: run `catgame --headless --frames 120 --data-dir D` once, then
`python3 make_dirty_data.py D [level]`. The cat's washing need is then saved at `level` (default 0.05): the
dirt of level 3 covers its body, the stench rises and 9 flies circle it."""
import json
import sqlite3
import sys

level = float(sys.argv[2]) if len(sys.argv) > 2 else 0.05
db = sqlite3.connect(sys.argv[1] + "/prefs.sqlite")
properties = json.loads(db.execute("select value from prefs where key='savedKeys/Properties'").fetchone()[0])
for need in properties["Item"]["$values"]:
    if need["$type"] == "WashingProperty":
        need["level"]["Value"] = level
db.execute("update prefs set value=? where key='savedKeys/Properties'", (json.dumps(properties, separators=(",", ":")),))
db.commit()
