#!/usr/bin/env python3
"""Prepares the data folder for broken_trampoline.jsonl: run `catgame --headless --frames 220 --data-dir D`
once, then `python3 make_broken_trampoline_data.py D`. The saved street's trampoline is then broken, with
its repair timer running out in an hour and a minute."""
import sqlite3
import sys
import time

db = sqlite3.connect(sys.argv[1] + "/prefs.sqlite")
db.execute("update prefs set value=? where key='savedKeys/IS_BROKEN_PREFIX_KEY/Trampoline'",
           ('{"$type":"SaveContainer<Boolean>","Item":true}',))
expiry = int(time.time() * 1000) + (61 * 60 + 5) * 1000
db.execute("insert or replace into prefs (key, type, value) values (?, 3, ?)",
           ("TIMERS_DICTIONARY_KEY/trampolineRepairTimer", str(expiry)))
db.execute("insert or replace into prefs (key, type, value) values (?, 3, ?)",
           ("TIMERS_DICTIONARY_KEY/__dic_keys__", ",trampolineRepairTimer"))
db.commit()
