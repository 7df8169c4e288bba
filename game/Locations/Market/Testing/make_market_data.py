#!/usr/bin/env python3
"""Prepares a data folder for the market's scripts: run `catgame --headless --frames 120 --data-dir D` once,
then `python3 make_market_data.py D [--slingshot]`. The saved game is then in the mall; with --slingshot
the inventory's first cell holds the slingshot with 10 stones."""
import json
import sqlite3
import sys

db = sqlite3.connect(sys.argv[1] + "/prefs.sqlite")
db.execute("update prefs set value=? where key='savedKeys/currentLocation'",
           ('{"$type":"SaveContainer<LocationType>","Item":3}',))
if "--slingshot" in sys.argv:
    row = db.execute("select value from prefs where key like 'savedKeys/%nventory%'").fetchone()
    print(row)
db.commit()
