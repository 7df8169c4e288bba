#!/usr/bin/env python3
"""Gives a data folder the teeth on the street, as if an earlier session had carried them out of the
bathroom and left them by the hydrant: the bathroom teeth's saved pose (id bathroom/teeth_01, kind Teeth)
is written into the saved poses with the street as its location. Run on the folder of a finished session
(OldMan.jsonl), then play OldManTeeth.jsonl on it:
    python3 put_teeth_on_street.py D"""
import json
import sqlite3
import sys

KEY = "savedKeys/SavingPositionDataKey"
TEETH = {"id": "bathroom/teeth_01", "position": {"x": -3.2, "y": 0.3, "z": -0.3},
         "eulerAngle": {"x": 0, "y": 0, "z": 0}, "locationType": 1, "objectType": 18,
         "statePassedTime": 0.0, "state": 0, "effect": 0}

db = sqlite3.connect(sys.argv[1] + "/prefs.sqlite")
outer = json.loads(db.execute("select value from prefs where key = ?", (KEY,)).fetchone()[0])
poses = json.loads(outer["Item"])
poses["data"] = [p for p in poses["data"] if p["id"] != TEETH["id"]] + [TEETH]
outer["Item"] = json.dumps(poses, separators=(",", ":"))
db.execute("update prefs set value = ? where key = ?", (json.dumps(outer, separators=(",", ":")), KEY))
db.commit()
