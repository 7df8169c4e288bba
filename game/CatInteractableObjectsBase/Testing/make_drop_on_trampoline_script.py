#!/usr/bin/env python3
"""Writes DropOnTrampoline.jsonl for `catgame --headless --frames 400`: scrolls the street until the
trampoline shows at the left edge, picks the cat up, drags it over the trampoline, holds the finger still
there (the trampoline is outlined) and lets go: the trampoline place takes the cat."""
import json

events = []


def add(frame, kind, x, y):
    events.append({"frame": frame, "type": kind, "x": x, "y": y})


# scroll the street (pointer pixels, origin bottom left)
add(60, "down", 60, 560)
for i in range(1, 21):
    add(60 + i, "move", 60 + 200 * i // 20, 560)
add(81, "up", 260, 560)
# pick the cat up by its body and lift it
CAT = (470, 320)
add(150, "down", *CAT)
for i in range(1, 11):
    add(150 + i, "move", CAT[0], CAT[1] + 12 * i)
# across to the trampoline, then down to just above it
x, y, f = CAT[0], CAT[1] + 120, 161
TARGET = (60, 400)
for i in range(1, 41):
    add(f + i, "move", x + (TARGET[0] - x) * i // 40, y + (TARGET[1] - y) * i // 40)
f += 41
# the finger stays still: the trampoline is outlined
for i in range(1, 91):
    add(f + i, "move", TARGET[0], TARGET[1])
add(f + 91, "up", *TARGET)

with open("DropOnTrampoline.jsonl", "w") as out:
    out.write("\n".join(json.dumps(e) for e in events) + "\n")
