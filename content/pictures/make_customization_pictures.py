#!/usr/bin/env python3
"""Writes the pictures of the customisation catalogue (CustomizationItemConfig.json's "sprite" keys,
Customization/<item>.png): a flat shape per slot in the item's colour, on a transparent ground (64 x 64).
Run from this folder."""
import json
import os

from make_offer_pictures import png, shape

SLOTS = {
    # A hat: a crown over a brim.
    "HEAD": lambda x, y: (abs(y - 10) < 4 and abs(x) < 28) or (abs(x) < 15 and -14 < y < 8),
    # Glasses: two rounds and a bridge.
    "GLASS": lambda x, y: (x + 13) ** 2 + y * y < 121 or (x - 13) ** 2 + y * y < 121 or (abs(y) < 2 and abs(x) < 6),
    # A shirt: a body with sleeves.
    "BODY": lambda x, y: (abs(x) < 16 and abs(y) < 24) or (abs(x) < 28 and -24 < y < -10),
    # A glove: a palm with a thumb.
    "HANDS": lambda x, y: x * x + (y - 4) ** 2 < 256 or (abs(x + 17) < 6 and -10 < y < 4),
    # Trousers: two legs under a waist.
    "LEGS": lambda x, y: (abs(y + 20) < 6 and abs(x) < 18) or (6 < abs(x) < 18 and -20 < y < 26),
    # Boots: two soles with shafts.
    "SHOES": lambda x, y: (abs(y - 18) < 6 and (abs(x + 13) < 12 or abs(x - 13) < 12))
                          or (abs(y) < 14 and (abs(x + 16) < 6 or abs(x - 10) < 6)),
}
COLOURS = [(220, 60, 50), (60, 130, 220), (240, 190, 60), (60, 170, 90), (150, 80, 200), (90, 90, 90),
           (230, 120, 40), (40, 170, 190)]

if __name__ == "__main__":
    catalogue = json.load(open("../configs/CustomizationItemConfig.json"))
    os.makedirs("Customization", exist_ok=True)
    index = 0
    for model in catalogue["CustomizationItemModel"]:
        for item in model["customizationItemsData"]:
            if item["sprite"].startswith("Customization/") and model["customizationType"] in SLOTS:
                png(item["sprite"] + ".png", shape(COLOURS[index % len(COLOURS)], SLOTS[model["customizationType"]]))
                index += 1
