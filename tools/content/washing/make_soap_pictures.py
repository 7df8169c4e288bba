"""Writes the soap kinds' pictures (content/pictures/soap*.png) that content/configs/SoapConfig.json names as
their icons: a bar of the kind's lather colour with the kind's mark on it."""

import math

from kit import Canvas, source

PICTURES = "content/pictures/"
SIZE = 64
INK = (60, 50, 60, 255)
WHITE = (255, 255, 255, 255)


def shade(c, k):
    return tuple(int(v * k) for v in c[:3]) + (255,)


def bar(c, body):
    edge = shade(body, 0.7)
    c.ellipse(14, 22, 10, 10, edge)
    c.ellipse(50, 22, 10, 10, edge)
    c.ellipse(14, 46, 10, 10, edge)
    c.ellipse(50, 46, 10, 10, edge)
    c.rect(4, 22, 60, 47, edge)
    c.rect(14, 12, 51, 57, edge)
    c.rect(8, 16, 56, 52, body)
    c.rect(13, 13, 51, 55, body)
    c.rect(12, 17, 30, 20, (255, 255, 255, 150))  # shine


def star(c, cx, cy, r, col):
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.polygon(points, col)


def mark(c, kind):
    if kind == "BLUE":
        c.ellipse(32, 36, 9, 9, WHITE)
        c.ellipse(42, 26, 5, 5, WHITE)
    elif kind == "KING":
        c.polygon([(18, 44), (18, 24), (25, 34), (32, 20), (39, 34), (46, 24), (46, 44)], (250, 235, 120, 255))
        c.rect(18, 42, 47, 47, shade((250, 235, 120), 0.8))
    elif kind in ("LEMON", "LIME", "ORANGE"):
        fruit = {"LEMON": (250, 215, 40), "LIME": (90, 190, 60), "ORANGE": (245, 140, 30)}[kind]
        if kind == "LEMON":
            c.ellipse(32, 35, 15, 10, shade(fruit, 0.85))
            c.ellipse(32, 35, 12, 8, fruit + (255,))
        else:
            c.ellipse(32, 35, 12, 12, shade(fruit, 0.85))
            c.ellipse(32, 35, 9, 9, (250, 245, 220, 255))
            for i in range(6):
                a = i * math.pi / 3
                c.line(32, 35, 32 + 8 * math.cos(a), 35 + 8 * math.sin(a), 2, fruit + (255,))
    elif kind == "HEART":
        c.ellipse(26, 30, 7, 7, (230, 40, 80, 255))
        c.ellipse(38, 30, 7, 7, (230, 40, 80, 255))
        c.polygon([(19, 32), (45, 32), (32, 47)], (230, 40, 80, 255))
    elif kind == "PAPER":
        c.rect(21, 22, 43, 48, WHITE)
        for y in (28, 34, 40):
            c.rect(24, y, 40, y + 2, (150, 150, 160, 255))
    elif kind == "RAINBOW":
        for i, col in enumerate(((230, 60, 60), (245, 160, 40), (245, 230, 60), (80, 190, 90), (70, 130, 230))):
            c.ring(32, 44, 18 - 3 * i, 3, col + (255,))
        c.rect(10, 44, 56, 52, shade((205, 130, 255), 1.0))
    elif kind == "SNOW":
        for i in range(3):
            a = i * math.pi / 3
            c.line(32 - 12 * math.cos(a), 35 - 12 * math.sin(a), 32 + 12 * math.cos(a), 35 + 12 * math.sin(a), 3,
                   (90, 150, 220, 255))
    elif kind == "TURTLE":
        c.ellipse(32, 36, 13, 10, (60, 120, 60, 255))
        c.ellipse(47, 34, 4, 4, (60, 120, 60, 255))
        for x, y in ((26, 33), (32, 39), (38, 33)):
            c.ellipse(x, y, 3, 3, (150, 200, 110, 255))
    elif kind == "UFO":
        c.ellipse(32, 31, 8, 7, (200, 240, 255, 255))
        c.ellipse(32, 37, 17, 5, (120, 130, 150, 255))
        for x in (22, 32, 42):
            c.ellipse(x, 37, 2, 2, (250, 230, 90, 255))
    else:
        star(c, 32, 35, 11, WHITE)


for soap in source("content/configs/SoapConfig.json")["Soaps"]:
    paint = soap["PaintMaterial"]
    canvas = Canvas(SIZE, SIZE)
    bar(canvas, (int(paint["r"] * 255), int(paint["g"] * 255), int(paint["b"] * 255), 255))
    mark(canvas, soap["Type"])
    canvas.save(PICTURES + "soap" + soap["Type"].capitalize() + ".png")
