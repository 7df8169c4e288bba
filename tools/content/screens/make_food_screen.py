"""Writes the food screen's templates: the screen, its section ("PF_FoodHeaderContent") and its cell
("PF_FoodItemIcon"). Pictures are plain colours; the foods' own pictures come from the catalogue."""
from kit import colour, image, node, padding, rect, ref, text, write


# A section is as wide as the panel on the 540 px screen (0.94 of it): three cells a row.
SECTION_WIDTH = 504
COLUMNS = 3
CELL = (150, 176)
PAD = 15
SPACING = 12

screen = node("FoodScreen", [
    rect((0, 0), (1, 1)),
    {"type": "FoodScreen", "fields": {
        "_isPoolable": False,
        "_closeButton": ref("CloseButton", "Button"),
        "_manualVerticalLayoutGroup": ref("FoodIconsPanel/Viewport/Content", "ManualVerticalLayoutGroup"),
        "_foodIconsPanel": ref("FoodIconsPanel", "GameObject"),
        "_headerItemContent": ref("FoodIconsPanel/Viewport/Content", "RectTransform")}},
    {"type": "FoodScreenControllerInstaller", "fields": {"_foodScreen": ref("", "FoodScreen")}},
], [
    # The lower part of the screen: the cat at the food table stays in sight (and in reach) above it.
    node("Board", [rect((0, 0), (1, 0.38)), image(colour(0.98, 0.86, 0.62, 0.96))], [
        node("Title", [rect((0, 1), (1, 1), (0, -8), (0, 70), (0.5, 1)), text("FOOD", 52)]),
    ]),
    node("FoodIconsPanel", [
        rect((0.03, 0.01), (0.97, 0.38), (0, -80), (0, -80), (0.5, 1)),
        {"type": "ScrollRect", "fields": {
            "_content": ref("FoodIconsPanel/Viewport/Content", "RectTransform"),
            "_viewport": ref("FoodIconsPanel/Viewport", "RectTransform"),
            "_horizontal": False, "_vertical": True}},
    ], [
        node("Viewport", [rect((0, 0), (1, 1)), image(colour(1, 1, 1, 0.35)), {"type": "RectMask2D"}], [
            node("Content", [
                rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
                {"type": "ManualVerticalLayoutGroup", "fields": {
                    "Paddings": padding(0, 0, 10, 10), "Spacing": 24}},
            ]),
        ]),
    ], active=False),
    node("CloseButton", [rect((1, 1), (1, 1), (-16, -150), (110, 110), (1, 1)),
                         image(colour(0.85, 0.35, 0.3, 1.0)), {"type": "Button"}],
         [node("Label", [rect((0, 0), (1, 1)), text("X", 48, colour(1, 1, 1, 1.0))])]),
])

section = node("PF_FoodHeaderContent", [
    rect((0, 1), (0, 1), (0, 0), (SECTION_WIDTH, 400), (0, 1)),
    {"type": "HeaderFoodContent", "fields": {
        "_rectTransform": ref("", "RectTransform"),
        "_manualGridGroup": ref("ItemsContent", "ManualGridGroup"),
        "_headerText": ref("Header", "Text"),
        "_itemsContent": ref("ItemsContent", "RectTransform")}},
], [
    node("Back", [rect((0, 0), (1, 1)), image(colour(1, 0.95, 0.85, 1.0), raycast=False)]),
    node("ItemsContent", [
        rect((0, 1), (0, 1), (0, 0), (SECTION_WIDTH, 400), (0, 1)),
        {"type": "ManualGridGroup", "fields": {
            "m_paddings": padding(PAD, PAD, 70, 16), "m_cellSize": {"x": CELL[0], "y": CELL[1]},
            "m_constraintsCountCount": COLUMNS, "m_spacing": {"x": SPACING, "y": SPACING}}},
    ]),
    node("Header", [rect((0, 1), (1, 1), (0, -6), (0, 60), (0.5, 1)), text("DEFAULT", 44)]),
])

cell = node("PF_FoodItemIcon", [
    rect((0, 1), (0, 1), (0, 0), CELL, (0, 1)),
    image(colour(1, 1, 1, 1.0)),
    {"type": "Button"},
    {"type": "UIFoodItem", "fields": {
        "_buyButton": ref("", "Button"),
        "_itemImage": ref("Picture", "Image"),
        "_softPanel": ref("Price/Soft", "GameObject"),
        "_hardPanel": ref("Price/Hard", "GameObject"),
        "_priceText": ref("Price/Text", "Text")}},
], [
    node("Picture", [rect((0.5, 1), (0.5, 1), (0, -8), (104, 104), (0.5, 1)), image(colour(1, 1, 1, 1.0), raycast=False)]),
    node("Price", [rect((0, 0), (1, 0), (0, 8), (-16, 50), (0.5, 0)), image(colour(0.35, 0.6, 0.3, 1.0), raycast=False)], [
        node("Soft", [rect((0, 0.5), (0, 0.5), (26, 0), (38, 38)), image(colour(1, 0.8, 0.2, 1.0), raycast=False)],
             active=False),
        node("Hard", [rect((0, 0.5), (0, 0.5), (26, 0), (38, 38)), image(colour(0.4, 0.8, 1, 1.0), raycast=False)],
             active=False),
        node("Text", [rect((0, 0), (1, 0.98), (20, 0), (-40, 0)), text("0", 36, colour(1, 1, 1, 1.0))]),
    ]),
])

for template in (screen, section, cell):
    write(template["name"], template, newline=False)
