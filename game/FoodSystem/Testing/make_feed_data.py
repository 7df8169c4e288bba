#!/usr/bin/env python3
"""Prepares the data folder for FeedTheCat.jsonl: run `catgame --headless --frames 120 --data-dir D` once,
then `python3 make_feed_data.py D`. The saved game is then in the mall with two bought foods (three apples
and two colas) and the cat's satiety at 40 %."""
import json
import sqlite3
import sys

db = sqlite3.connect(sys.argv[1] + "/prefs.sqlite")
properties = json.loads(db.execute("select value from prefs where key='savedKeys/Properties'").fetchone()[0])
for need in properties["Item"]["$values"]:
    if need["$type"] == "SatietyProperty":
        need["level"]["Value"] = 0.4
db.execute("update prefs set value=? where key='savedKeys/Properties'", (json.dumps(properties, separators=(",", ":")),))
db.execute("update prefs set value=? where key='savedKeys/currentLocation'",
           ('{"$type":"SaveContainer<LocationType>","Item":3}',))
food = {"$type": "SaveContainer<Dictionary<FoodItemType,Int32>>",
        "Item": {"$type": "Dictionary<FoodItemType,Int32>", "Apple": 3, "Cola": 2}}
db.execute("update prefs set value=? where key='savedKeys/savingFood'", (json.dumps(food, separators=(",", ":")),))
db.commit()
