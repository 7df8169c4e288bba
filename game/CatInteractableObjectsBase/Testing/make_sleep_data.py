#!/usr/bin/env python3
"""Prepares the data folder for Sleep.jsonl: run `catgame --headless --frames 120 --data-dir D` once, then
`python3 make_sleep_data.py D`. The saved game is then in the basement with the cat's energy at 40 %
(below the default restriction of no sleep above 90 %)."""
import json
import sqlite3
import sys

db = sqlite3.connect(sys.argv[1] + "/prefs.sqlite")
properties = json.loads(db.execute("select value from prefs where key='savedKeys/Properties'").fetchone()[0])
for need in properties["Item"]["$values"]:
    if need["$type"] == "EnergyProperty":
        need["level"]["Value"] = 0.4
db.execute("update prefs set value=? where key='savedKeys/Properties'", (json.dumps(properties, separators=(",", ":")),))
db.execute("update prefs set value=? where key='savedKeys/currentLocation'",
           ('{"$type":"SaveContainer<LocationType>","Item":4}',))
db.commit()
