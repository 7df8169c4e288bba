#!/usr/bin/env python3
"""Prepares the data folder for ToiletVisit.jsonl: run `catgame --headless --frames 220 --data-dir D` once,
then `python3 make_bath_data.py D`. The saved game is then in the bathroom."""
import sqlite3
import sys

db = sqlite3.connect(sys.argv[1] + "/prefs.sqlite")
db.execute("update prefs set value=? where key='savedKeys/currentLocation'",
           ('{"$type":"SaveContainer<LocationType>","Item":2}',))
db.commit()
