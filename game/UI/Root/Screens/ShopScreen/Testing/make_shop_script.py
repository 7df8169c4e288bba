#!/usr/bin/env python3
"""Writes Shop.jsonl: opens the shop from the main screen's button, picks the gems tab and buys the small
gem pack through the simulated store, picks the coins tab and buys the small coin pack for gems, picks the
gems tab again and claims the daily cell (a simulated rewarded advert). Run with --frames 900; the
second script, ShopAgain.jsonl, only opens the shop on its gems tab (--frames 300). The
script's y counts from the bottom of the 540 x 960 screen."""
import json

H = 960
events = []


def tap(frame, x, y_from_top):
    events.append({"frame": frame, "type": "down", "x": x, "y": H - y_from_top})
    events.append({"frame": frame + 2, "type": "up", "x": x, "y": H - y_from_top})


SHOP_BUTTON = (469, 191)
COINS_TAB = (135, 272)
GEMS_TAB = (405, 272)
BUY = 436                       # the cells' buttons
ROW = [411, 555, 699]           # the centres of a section's first three cells

tap(120, *SHOP_BUTTON)
tap(200, *GEMS_TAB)
# ShopAgain.jsonl, for a second run on the same data folder: the shop on its gems tab, nothing bought.
with open("ShopAgain.jsonl", "w") as out:
    for e in events:
        out.write(json.dumps(e) + "\n")
tap(260, BUY, ROW[1])           # the small gem pack (after the daily cell)
tap(400, *COINS_TAB)
tap(460, BUY, ROW[0])           # the small coin pack
tap(540, *GEMS_TAB)
tap(600, BUY, ROW[0])           # the daily cell
with open("Shop.jsonl", "w") as out:
    for e in events:
        out.write(json.dumps(e) + "\n")
