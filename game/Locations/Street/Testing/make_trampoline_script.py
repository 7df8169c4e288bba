#!/usr/bin/env python3
"""Writes Trampoline.jsonl for `catgame --headless --skip-tutorial --frames 2420`: scrolls to the street trampoline, taps
it, drags its
body to the left end of its range and holds it there, under the cat's landings. Each jump starts from a
low bounce (the body let go for the landing), so the multiplier stays low and the jumps short; the cat
drifts off the mat every few jumps, falls, and a tap stands it up on the body again. The body sits at its
range's end, where the clamp keeps it exactly, so every stand-up starts the same; the ride is simulated
here with the trampoline's own numbers to place the presses around the landings. The 20th high jump
breaks the trampoline."""
import json

from script_timing import place
import math

TAP = (155, 325)          # the trampoline after the scroll (pointer pixels, origin bottom left)
BODY_Y = 270              # the body's row on screen during the visit
CENTER_X = 270.0          # the body's start under the camera's centre
# The camera looks along +z from 8 units before the body, 80 degrees high, on a 540 x 960 screen.
PX_PER_UNIT = 270.0 / (8.0 * math.tan(math.radians(40.0)) * 540.0 / 960.0)
BODY_MIN = -2.0           # the body's left end, relative to the prop
HOLD_X = CENTER_X + (BODY_MIN - 0.4) * PX_PER_UNIT  # on the body, beyond its left end
STAND_TAP = (420, 620)    # on nothing
RIDE_START, FIRST_PRESS, JUMPS = 184, 192, 20

events = []


def add(frame, kind, x, y):
    events.append({"frame": frame, "type": kind, "x": round(x, 2), "y": y})


# scroll the street to the trampoline
add(60, "down", 60, 560)
for i in range(1, 41):
    add(60 + i, "move", 60 + 340 * i // 40, 560)
add(101, "up", 400, 560)
add(180, "down", *TAP)
add(182, "up", *TAP)


def flight_frames(vy):
    t, y = 0, 0.0
    while True:
        t += 1
        vy -= 0.004
        y += vy
        if y <= 0:
            return t


body, x, y, vx, vy, m = 0.0, 0.05, 0.0, 0.0, 0.0, 1.0
low, fell, dragging = True, False, False
press_at, release_at, stand_at = {FIRST_PRESS}, set(), set()
jumps, frame = 0, RIDE_START
first = True
while jumps < JUMPS and frame < 1500:
    if frame in release_at and dragging:
        add(frame, "up", HOLD_X, BODY_Y)
        dragging = False
    if frame in press_at and not fell and not dragging:
        add(frame, "down", CENTER_X + (x - 0.05) * PX_PER_UNIT if first else HOLD_X, BODY_Y)
        dragging = True
    if fell:
        if frame in stand_at:
            fell = False
            x, y, vx, vy, low = body + 0.05, 0.0, 0.0, 0.0, True
            press_at.add(frame + 4)
        frame += 1
        continue
    d = x - body
    if y <= 0 and abs(d) > 0.7:
        fell = True
        if abs(d) < 1.4:
            body = max(body - 0.6 * (1 if d >= 0 else -1), BODY_MIN)
        if dragging:
            add(frame + 1, "up", HOLD_X, BODY_Y)
            dragging = False
        add(frame + 3, "down", *STAND_TAP)
        add(frame + 5, "up", *STAND_TAP)
        stand_at.add(frame + 6)
        frame += 1
        continue
    if y <= 0:
        if dragging:
            m = min(1.5, max(1.0, m + 0.15 * (1 - abs(d) / 0.7)))
            n = math.hypot(0.2 * d, 1.0)
            vx, vy = 0.2 * d / n * m * 0.1, 1.0 / n * m * 0.1
            low = False
            jumps += 1
            t = flight_frames(vy)
            if first:
                # the first flight takes the body to the end of its range; the cat lands beside it
                first = False
                for i in range(1, 11):
                    add(frame + 3 + i, "move", CENTER_X + (x - 0.05) * PX_PER_UNIT + (HOLD_X - CENTER_X) * i / 10,
                        BODY_Y)
                body = BODY_MIN
            else:
                release_at.add(frame + t - 3)
                press_at.add(frame + t + 2)
        else:
            y = 0.0
            n = math.hypot(0.08 * d, 1.0)
            vx, vy = 0.08 * d / n * m * 0.065, 0.0
            m = 1.0
            low = True
    if not low:
        vy -= 0.004
    x += vx
    y += vy
    frame += 1

events.sort(key=lambda e: (e["frame"], {"down": 0, "move": 1, "up": 2}[e["type"]]))
with open("Trampoline.jsonl", "w") as out:
    for e in place(events, 182):
        out.write(json.dumps(e) + "\n")
print("high jumps", jumps, "the last at frame", frame)
