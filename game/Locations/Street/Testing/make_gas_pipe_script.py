#!/usr/bin/env python3
"""Writes GasPipe.jsonl for `catgame --headless --skip-tutorial --frames 1700 --input GasPipe.jsonl --data-dir D`
on a fresh data folder: five taps turn the gas pipe's valve left of the cat (the fifth opens the gas); the
street is scrolled to the car and its trunk tapped (the firecracker jumps out); a quick tap on the
firecracker puts it into the weapon slot (weapon mode on); one drag of 100 pixels to the left and 60 up from
the middle of the screen fires it back along the street, where it lands behind the pipe and goes off: the
pipe explodes and the cat is blown along the street (its advert is closed). Pointer pixels, origin bottom
left; frames counted from the game's start (script_timing.place moves them past the offer modals)."""
import json

from script_timing import AD_CLOSE, AFTER_OFFERS, place

VALVE = (133, 385)        # the valve wheel on the yellow pipe, at the start
TRUNK = (462, 380)        # the car's trunk lid after the scroll
FIRECRACKER = (463, 295)  # where the firecracker lands in front of the car
AIM_FROM = (270, 380)
AIM = (-100, 60)

events = []


def add(frame, kind, x, y):
    events.append({"frame": frame, "type": kind, "x": round(x), "y": round(y)})


def tap(frame, at):
    add(frame, "down", *at)
    add(frame + 2, "up", *at)


def drag(start, begin, end, frames):
    add(start, "down", *begin)
    for i in range(1, frames + 1):
        add(start + i, "move", begin[0] + (end[0] - begin[0]) * i / frames,
            begin[1] + (end[1] - begin[1]) * i / frames)
    add(start + frames + 1, "up", *end)


for turn in range(5):
    tap(100 + 70 * turn, VALVE)                 # a turn takes about 0.95 s
drag(460, (480, 560), (140, 560), 40)           # the camera to the car
tap(550, TRUNK)
tap(620, FIRECRACKER)
drag(700, AIM_FROM, (AIM_FROM[0] + AIM[0], AIM_FROM[1] + AIM[1]), 20)
tap(870, AD_CLOSE)                              # the advert of the pipe interaction (at about 835)

with open("GasPipe.jsonl", "w") as out:
    for event in place(events, start=AFTER_OFFERS):
        out.write(json.dumps(event) + "\n")
