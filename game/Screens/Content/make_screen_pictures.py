#!/usr/bin/env python3
"""Writes the pictures of the broken modal (content/pictures/broken*.png) from simple shapes. Run from
the repository root."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictures import Canvas  # noqa: E402

PICTURES = "content/pictures"
CRACK = (60, 40, 30, 255)


def crack(c, x, y):
    c.line(x, y, x + 10, y + 14, 4, CRACK)
    c.line(x + 10, y + 14, x + 4, y + 28, 4, CRACK)
    c.line(x + 4, y + 28, x + 14, y + 40, 4, CRACK)


def basketball():
    c = Canvas(128, 128)
    c.rect(60, 40, 68, 124, (120, 120, 130, 255))       # pole
    c.rect(28, 8, 100, 56, (240, 240, 240, 255))        # board
    c.rect(52, 24, 76, 44, (220, 60, 50, 255))
    c.ring(64, 62, 18, 4, (235, 110, 30, 255))          # hoop, bent
    crack(c, 36, 12)
    return c


def trampoline():
    c = Canvas(128, 128)
    for x in (24, 52, 76, 104):
        c.line(x, 70, x - 4 if x < 64 else x + 4, 116, 6, (70, 70, 80, 255))
    c.ellipse(64, 66, 54, 16, (40, 90, 200, 255))
    c.ellipse(64, 64, 44, 11, (30, 30, 40, 255))
    c.polygon([(56, 54), (72, 60), (60, 68), (76, 76)], (240, 240, 240, 255))  # torn mat
    return c


def swing():
    c = Canvas(128, 128)
    c.line(16, 120, 40, 10, 7, (130, 90, 50, 255))
    c.line(112, 120, 88, 10, 7, (130, 90, 50, 255))
    c.rect(36, 8, 92, 16, (130, 90, 50, 255))
    c.line(52, 16, 48, 88, 3, (80, 80, 80, 255))        # one rope left
    c.polygon([(40, 88), (72, 84), (74, 94), (42, 98)], (200, 60, 60, 255))  # hanging seat
    c.line(84, 16, 86, 40, 3, (80, 80, 80, 255))        # snapped rope
    return c


def main():
    for name, draw in (("brokenBasketball", basketball), ("brokenTrampoline", trampoline),
                       ("brokenSwing", swing)):
        draw().save(os.path.join(PICTURES, name + ".png"))


if __name__ == "__main__":
    main()
