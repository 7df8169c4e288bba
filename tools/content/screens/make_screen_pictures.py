"""Writes the pictures of the broken modal (content/pictures/broken*.png), the loading curtain's
backgrounds (curtain*.png) and its running cat (curtainCat*.png), and the letter keyboard's emoji
(emoji*.png) from simple shapes."""

import math

from kit import Canvas

PICTURES = "content/pictures/"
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



W, H = 180, 320


def street():
    c = Canvas(W, H, (120, 180, 235, 255))
    c.ellipse(140, 50, 22, 22, (255, 220, 90, 255))
    for x, h, col in ((0, 150, (170, 120, 100)), (50, 190, (200, 160, 120)), (110, 130, (150, 110, 95))):
        c.rect(x, H - 110 - h, x + 60, H - 110, col + (255,))
        for wy in range(H - 100 - h, H - 120, 28):
            for wx in range(x + 10, x + 50, 20):
                c.rect(wx, wy, wx + 10, wy + 14, (250, 240, 180, 255))
    c.rect(0, H - 110, W, H, (90, 90, 95, 255))
    c.rect(0, H - 62, W, H - 56, (240, 240, 240, 255))
    return c


def bathroom():
    c = Canvas(W, H, (200, 225, 230, 255))
    for y in range(0, H - 90, 24):
        c.rect(0, y, W, y + 2, (170, 200, 205, 255))
    for x in range(0, W, 24):
        c.rect(x, 0, x + 2, H - 90, (170, 200, 205, 255))
    c.rect(0, H - 90, W, H, (120, 150, 160, 255))
    c.rect(30, H - 160, 70, H - 90, (250, 250, 250, 255))   # toilet
    c.ellipse(50, H - 160, 24, 8, (235, 235, 235, 255))
    c.rect(110, H - 220, 160, H - 90, (110, 160, 200, 255))  # cabin
    return c


def mall():
    c = Canvas(W, H, (245, 230, 200, 255))
    c.rect(0, H - 80, W, H, (200, 170, 130, 255))
    for x, col in ((10, (230, 80, 70)), (70, (80, 170, 90)), (130, (240, 180, 60))):
        c.rect(x, 120, x + 44, H - 80, (255, 255, 255, 255))
        c.rect(x, 100, x + 44, 126, col + (255,))
        for y in range(140, H - 90, 30):
            c.rect(x + 4, y, x + 40, y + 4, (160, 140, 120, 255))
            c.ellipse(x + 14, y - 8, 7, 7, col + (255,))
            c.ellipse(x + 30, y - 8, 7, 7, col + (255,))
    return c


def basement():
    c = Canvas(W, H, (70, 65, 75, 255))
    for y in range(0, H - 70, 20):
        off = 0 if (y // 20) % 2 == 0 else 20
        for x in range(-20 + off, W, 40):
            c.rect(x + 1, y + 1, x + 39, y + 19, (95, 85, 90, 255))
    c.rect(0, H - 70, W, H, (50, 45, 50, 255))
    c.line(90, 0, 90, 90, 2, (30, 30, 30, 255))
    c.ellipse(90, 96, 10, 12, (255, 235, 150, 255))
    return c


def running_cat(frame, frames=6):
    c = Canvas(96, 64)
    body = (240, 150, 60, 255)
    phase = 2 * math.pi * frame / frames
    bob = 3 * math.sin(phase)
    c.ellipse(46, 34 + bob, 24, 12, body)                 # body
    c.ellipse(72, 26 + bob, 11, 10, body)                 # head
    c.polygon([(64, 20 + bob), (68, 8 + bob), (72, 18 + bob)], body)
    c.polygon([(74, 18 + bob), (80, 8 + bob), (82, 20 + bob)], body)
    c.ellipse(76, 24 + bob, 2, 2, (30, 30, 30, 255))
    c.line(22, 32 + bob, 8, 20 + bob + 6 * math.sin(phase), 4, body)  # tail
    for hip, shift in ((30, 0.0), (58, math.pi)):
        swing = 10 * math.sin(phase + shift)
        c.line(hip, 40 + bob, hip + swing, 58, 5, body)
        c.line(hip + 6, 40 + bob, hip + 6 - swing, 58, 5, body)
    return c


def emoji(index):
    c = Canvas(64, 64)
    if index in (0, 1, 2, 3):                       # faces
        colours = [(250, 210, 60), (240, 140, 60), (120, 200, 90), (130, 170, 240)]
        c.ellipse(32, 32, 28, 28, colours[index] + (255,))
        c.ellipse(22, 26, 4, 5, (40, 30, 20, 255))
        c.ellipse(42, 26, 4, 5, (40, 30, 20, 255))
        if index == 0:
            c.polygon([(18, 38), (46, 38), (32, 50)], (140, 40, 40, 255))
        elif index == 1:
            c.ellipse(32, 44, 8, 6, (140, 40, 40, 255))
        elif index == 2:
            c.rect(20, 42, 44, 46, (40, 30, 20, 255))
        else:
            c.line(20, 48, 32, 42, 3, (40, 30, 20, 255))
            c.line(32, 42, 44, 48, 3, (40, 30, 20, 255))
    elif index == 4:                                # heart
        c.ellipse(22, 24, 13, 13, (230, 50, 70, 255))
        c.ellipse(42, 24, 13, 13, (230, 50, 70, 255))
        c.polygon([(10, 28), (54, 28), (32, 56)], (230, 50, 70, 255))
    elif index == 5:                                # star
        pts = []
        for i in range(10):
            r = 28 if i % 2 == 0 else 12
            a = -math.pi / 2 + i * math.pi / 5
            pts.append((32 + r * math.cos(a), 33 + r * math.sin(a)))
        c.polygon(pts, (250, 200, 40, 255))
    elif index == 6:                                # sun
        for i in range(8):
            a = i * math.pi / 4
            c.line(32, 32, 32 + 28 * math.cos(a), 32 + 28 * math.sin(a), 4, (250, 170, 30, 255))
        c.ellipse(32, 32, 15, 15, (250, 210, 50, 255))
    elif index == 7:                                # drop
        c.polygon([(32, 6), (16, 36), (48, 36)], (60, 140, 230, 255))
        c.ellipse(32, 40, 16, 16, (60, 140, 230, 255))
    elif index == 8:                                # leaf
        c.ellipse(32, 32, 14, 26, (70, 170, 70, 255))
        c.line(32, 8, 32, 58, 2, (30, 100, 30, 255))
    elif index == 9:                                # fish
        c.ellipse(28, 32, 20, 12, (240, 130, 40, 255))
        c.polygon([(44, 32), (60, 20), (60, 44)], (240, 130, 40, 255))
        c.ellipse(18, 29, 3, 3, (30, 30, 30, 255))
    elif index == 10:                               # paw
        c.ellipse(32, 40, 14, 12, (120, 80, 60, 255))
        for x, y in ((16, 22), (27, 14), (38, 14), (49, 22)):
            c.ellipse(x, y, 6, 7, (120, 80, 60, 255))
    else:                                           # moon
        c.ellipse(32, 32, 26, 26, (240, 230, 150, 255))
        c.ellipse(44, 26, 22, 22, (0, 0, 0, 0))
        for y in range(64):
            for x in range(64):
                if math.hypot(x - 44, y - 26) <= 22:
                    c.pixels[y * 64 + x] = [0, 0, 0, 0]
    return c


for name, draw in (("curtainStreet", street), ("curtainBathroom", bathroom), ("curtainMall", mall),
                   ("curtainBasement", basement)):
    draw().save(PICTURES + name + ".png")
for index in range(12):
    emoji(index).save(PICTURES + "emoji%d.png" % index)
for frame in range(6):
    running_cat(frame).save(PICTURES + "curtainCat%d.png" % frame)
for name, draw in (("brokenBasketball", basketball), ("brokenTrampoline", trampoline), ("brokenSwing", swing)):
    draw().save(PICTURES + name + ".png")
