"""Writes the simple pictures of the offer modals and the wardrobe: the clothes of the customisation
catalogue and the feature icons of the item kinds, as flat shapes on a transparent ground (64 x 64)."""
from kit import png

SIZE = 64


def shape(colour, inside):
    return lambda x, y: colour + (255,) if inside(x - SIZE / 2 + 0.5, y - SIZE / 2 + 0.5) else (0, 0, 0, 0)


PICTURES = {
    # A tricorn: a wide low triangle.
    "clothPirateHat": shape((40, 40, 48), lambda x, y: -6 < y < 14 and abs(x) < 28 - (y + 6) * 0.8),
    # An eye patch: a disc on a band.
    "clothPirateEyePatch": shape((20, 20, 20), lambda x, y: x * x + y * y < 144 or abs(y + x * 0.3) < 2.5),
    # A jacket: a red body with a white stripe.
    "clothPirateJacket": shape((180, 30, 40), lambda x, y: abs(x) < 20 and abs(y) < 24),
    # A summer hat: a wide pale brim and a crown.
    "clothPanama": shape((235, 220, 170), lambda x, y: (abs(y - 6) < 4 and abs(x) < 28) or (abs(x) < 14 and -14 < y < 6)),
    # The rest of the wardrobe's catalogue.
    "clothCap": shape((200, 40, 40), lambda x, y: (x * x + (y + 2) ** 2 < 400 and y > -2) or (abs(y) < 3 and -4 < x < 30)),
    "clothBeret": shape((60, 60, 140), lambda x, y: (x * x / 2.2 + y * y < 260 and y > -6)),
    "clothHippieGlasses": shape((230, 120, 200), lambda x, y: (x - 12) ** 2 + y * y < 100 or (x + 12) ** 2 + y * y < 100 or (abs(y) < 2 and abs(x) < 26)),
    "clothGasMask": shape((70, 90, 70), lambda x, y: x * x + y * y < 300 or (abs(x) < 6 and -26 < y < 0)),
    "clothRedShirt": shape((210, 50, 50), lambda x, y: (abs(x) < 16 and abs(y) < 22) or (abs(y + 12) < 6 and abs(x) < 28)),
    "clothGreenShirt": shape((60, 170, 80), lambda x, y: (abs(x) < 16 and abs(y) < 22) or (abs(y + 12) < 6 and abs(x) < 28)),
    "clothPoliceShirt": shape((40, 60, 130), lambda x, y: (abs(x) < 16 and abs(y) < 22) or (abs(y + 12) < 6 and abs(x) < 28)),
    "clothAstroGloves": shape((235, 235, 240), lambda x, y: (x + 12) ** 2 + y * y < 110 or (x - 12) ** 2 + y * y < 110),
    "clothPirateIronGlove": shape((130, 130, 140), lambda x, y: x * x + y * y < 220 or (abs(x) < 4 and 10 < y < 28)),
    "clothHippiePants": shape((90, 140, 210), lambda x, y: (abs(y + 16) < 6 and abs(x) < 18) or (-10 < y < 26 and 4 < abs(x) < 18 + y * 0.25)),
    "clothPolicePants": shape((30, 40, 90), lambda x, y: (abs(y + 16) < 6 and abs(x) < 18) or (-10 < y < 26 and 4 < abs(x) < 16)),
    "clothAstroBoots": shape((220, 220, 225), lambda x, y: (abs(x + 12) < 8 and -10 < y < 16) or (abs(x - 12) < 8 and -10 < y < 16) or (10 < y < 18 and abs(x) < 26)),
    "clothPoliceBoots": shape((25, 25, 25), lambda x, y: (abs(x + 12) < 8 and -16 < y < 16) or (abs(x - 12) < 8 and -16 < y < 16) or (10 < y < 18 and abs(x) < 26)),
    # The food set and the clothes set as feature icons.
    "offerFood": shape((240, 150, 40), lambda x, y: x * x + y * y < 576),
    "offerClothes": shape((90, 120, 220), lambda x, y: abs(x) + abs(y) < 26),
}

for name, pixel in PICTURES.items():
    png("content/pictures/%s.png" % name, SIZE, SIZE, pixel)
