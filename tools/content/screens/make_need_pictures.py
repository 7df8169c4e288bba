"""Writes the need bars' symbols (content/pictures/need*.png): a white badge with the need's symbol, which
content/configs/PropertiesInstaller.json names for each need."""

from kit import Canvas

PICTURES = "content/pictures/"
SIZE = 64
INK = (45, 40, 50, 255)


def badge(ring):
    c = Canvas(SIZE, SIZE)
    c.ellipse(32, 32, 31, 31, ring + (255,))
    c.ellipse(32, 32, 26, 26, (255, 255, 255, 255))
    return c


def mood():
    c = badge((250, 200, 50))
    c.ellipse(32, 32, 20, 20, (250, 205, 60, 255))
    c.ellipse(25, 27, 3, 4, INK)
    c.ellipse(39, 27, 3, 4, INK)
    for i in range(13):
        t = i / 12.0
        x = 22 + 20 * t
        y = 36 + 7 * (1 - (2 * t - 1) ** 2)
        c.ellipse(x, y, 2, 2, INK)
    return c


def satiety():
    c = badge((237, 115, 64))
    c.ellipse(29, 32, 15, 9, (240, 130, 70, 255))             # fish body
    c.polygon([(42, 32), (53, 22), (53, 42)], (240, 130, 70, 255))  # tail
    c.ellipse(22, 30, 2, 2, INK)
    c.line(33, 25, 33, 39, 2, (200, 90, 45, 255))
    return c


def hygiene():
    c = badge((90, 190, 240))
    c.polygon([(32, 12), (44, 34), (20, 34)], (70, 160, 235, 255))  # drop
    c.ellipse(32, 38, 12, 12, (70, 160, 235, 255))
    c.ellipse(27, 37, 3, 5, (200, 235, 255, 255))
    return c


def energy():
    c = badge((115, 215, 90))
    c.polygon([(36, 10), (20, 36), (31, 36), (27, 54), (45, 28), (34, 28)], (250, 200, 40, 255))  # bolt
    return c


def washing():
    c = badge((140, 150, 250))
    for x, y, r in ((24, 38, 10), (40, 30, 9), (34, 46, 6), (42, 46, 4)):
        c.ellipse(x, y, r, r, (120, 135, 245, 255))
        c.ellipse(x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.3, (235, 240, 255, 255))
    return c


def toilet():
    c = badge((180, 130, 80))
    c.rect(20, 20, 44, 46, (245, 245, 240, 255))                   # roll
    c.ellipse(32, 20, 12, 5, (225, 225, 220, 255))
    c.ellipse(32, 20, 4, 2, (150, 130, 110, 255))
    c.ellipse(32, 46, 12, 5, (245, 245, 240, 255))
    c.rect(36, 40, 48, 54, (245, 245, 240, 255))                   # the sheet hanging down
    return c


for name, draw in (("Mood", mood), ("Satiety", satiety), ("Hygiene", hygiene), ("Energy", energy),
                   ("Washing", washing), ("Toilet", toilet)):
    draw().save(PICTURES + "need" + name + ".png")
