"""Writes the wardrobe's templates: the screen, its section ("PF_HeaderContent") and its item cell
("PF_CustomizationItemIcon"). Pictures are plain colours; the items' own pictures come from the
catalogue. Laid out for the 540 x 960 screen."""
from kit import colour, image, node, padding, rect, ref, text, write


WHITE = colour(1, 1, 1, 1.0)
COIN = colour(0.95, 0.72, 0.15, 1.0)
GEM = colour(0.3, 0.65, 0.95, 1.0)
VIP = colour(0.62, 0.35, 0.85, 1.0)
GREEN = colour(0.3, 0.7, 0.35, 1.0)
GREY = colour(0.55, 0.55, 0.58, 1.0)
RED = colour(0.85, 0.35, 0.3, 1.0)


def button(name, pos, size, c, label, label_size=30, anchor=(0.5, 0.5), extra=None, active=True, pivot=(0.5, 0.5)):
    return node(name, [rect(anchor, anchor, pos, size, pivot), image(c), {"type": "Button"}] + (extra or []),
                [node("Label", [rect((0, 0), (1, 1)), text(label, label_size, WHITE)])], active=active)


# The action buttons sit under the cat, at the bottom of the camera's picture; all hidden until an item
# is tried on.
ACTION = (0, 432)  # above the slot toggles (their top is 380 px up the 960 px screen)
ACTION_SIZE = (230, 72)
SLOTS = ["HEAD", "GLASS", "BODY", "HANDS", "LEGS", "SHOES"]
TOGGLE_W = 84

toggles = []
for i, slot in enumerate(SLOTS):
    toggles.append(node("Toggle" + slot, [
        rect((0, 0.5), (0, 0.5), (9 + TOGGLE_W / 2 + i * (TOGGLE_W + 4), 0), (TOGGLE_W, 56)),
        image(colour(0.93, 0.88, 0.8, 1.0)),
        {"type": "Toggle", "fields": {"_isOn": i == 0, "_group": ref("TypeToggles", "ToggleGroup"),
                                       "_graphic": ref("TypeToggles/Toggle" + slot + "/On", "Image")}},
        {"type": "CustomizationTypeToggle", "fields": {
            "_toggle": ref("TypeToggles/Toggle" + slot, "Toggle"), "customizationType": slot}},
    ], [
        node("On", [rect((0, 0), (1, 1)), image(colour(0.98, 0.6, 0.25, 1.0), raycast=False)]),
        node("Label", [rect((0, 0), (1, 1)), text(slot, 17, colour(0.25, 0.15, 0.1, 1.0))]),
    ]))

screen = node("CustomizationScreen", [
    rect((0, 0), (1, 1)),
    {"type": "CustomizationScreen", "fields": {
        "_isPoolable": False,
        "_applyButton": ref("Actions/ApplyButton", "Button"),
        "_subscriptionButton": ref("Actions/SubscriptionButton", "Button"),
        "_purchaseButton": ref("Actions/PurchaseButton", "Button"),
        "_lockedButton": ref("Actions/LockedButton", "Button"),
        "_softButton": ref("Actions/SoftButton", "Button"),
        "_hardButton": ref("Actions/HardButton", "Button"),
        "_softButtonPrice": [ref("Actions/SoftButton/Price", "Text")],
        "_hardButtonPrice": [ref("Actions/HardButton/Price", "Text")],
        "_closeButton": ref("CloseButton", "Button"),
        "_purchaseCustomizationPanel": ref("PurchasePanel", "GameObject"),
        "_purchasePanelItemText": ref("PurchasePanel/Window/ItemText", "Text"),
        "_closePanelButton": ref("PurchasePanel/Window/CloseButton", "Button"),
        "_buySoftButton": ref("PurchasePanel/Window/BuySoftButton", "Button"),
        "_buyHardButton": ref("PurchasePanel/Window/BuyHardButton", "Button"),
        "_buyPackButton": ref("PurchasePanel/Window/BuyPackButton", "Button"),
        "_backgroundRawImage": ref("Background", "RawImage"),
        "_customizationItemContent": ref("Items/Viewport/Content", "RectTransform"),
        "_contentLayout": ref("Items/Viewport/Content", "ManualVerticalLayoutGroup"),
        "_customizationTypeToggles": [ref("TypeToggles/Toggle" + slot, "CustomizationTypeToggle")
                                      for slot in SLOTS]}},
    {"type": "CustomizationScreenControllerInstaller", "fields": {
        "_customizationScreen": ref("", "CustomizationScreen")}},
], [
    # The camera's picture of the cat: the upper part of the screen.
    node("Background", [rect((0, 0.4), (1, 1)), {"type": "RawImage", "fields": {"_color": WHITE,
                                                                                "_raycastTarget": True}}]),
    node("Board", [rect((0, 0), (1, 0.4)), image(colour(0.98, 0.9, 0.78, 1.0))]),
    node("Actions", [rect((0, 0), (1, 1))], [
        button("ApplyButton", ACTION, ACTION_SIZE, GREEN, "Apply", anchor=(0.5, 0),
               extra=[{"type": "CustomizationButtonScaler"}], active=False),
        button("SubscriptionButton", ACTION, ACTION_SIZE, VIP, "VIP", anchor=(0.5, 0), active=False),
        button("PurchaseButton", ACTION, ACTION_SIZE, GREEN, "Get", anchor=(0.5, 0), active=False),
        button("LockedButton", ACTION, ACTION_SIZE, GREY, "Find it", anchor=(0.5, 0), active=False),
        node("SoftButton", [rect((0.5, 0), (0.5, 0), ACTION, ACTION_SIZE), image(COIN), {"type": "Button"}], [
            node("Coin", [rect((0, 0.5), (0, 0.5), (38, 0), (40, 40)), image(colour(1, 0.88, 0.3, 1.0), raycast=False)]),
            node("Price", [rect((0, 0), (1, 1), (22, 0), (-44, 0)), text("0", 34, WHITE)]),
        ], active=False),
        node("HardButton", [rect((0.5, 0), (0.5, 0), ACTION, ACTION_SIZE), image(GEM), {"type": "Button"}], [
            node("Gem", [rect((0, 0.5), (0, 0.5), (38, 0), (36, 36)), image(colour(0.6, 0.9, 1, 1.0), raycast=False)]),
            node("Price", [rect((0, 0), (1, 1), (22, 0), (-44, 0)), text("0", 34, WHITE)]),
        ], active=False),
    ]),
    node("TypeToggles", [rect((0, 0.4), (1, 0.4), (0, -34), (0, 60)), {"type": "ToggleGroup"}], toggles),
    node("Items", [
        rect((0, 0), (1, 0.4), (0, -35), (-16, -78), (0.5, 0.5)),
        {"type": "ScrollRect", "fields": {
            "_content": ref("Items/Viewport/Content", "RectTransform"),
            "_viewport": ref("Items/Viewport", "RectTransform"),
            "_horizontal": False, "_vertical": True}},
    ], [
        node("Viewport", [rect((0, 0), (1, 1)), image(colour(1, 1, 1, 0.4)), {"type": "RectMask2D"}], [
            node("Content", [
                rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
                {"type": "ManualVerticalLayoutGroup", "fields": {
                    "Paddings": padding(0, 0, 6, 6), "Spacing": 10}},
            ]),
        ]),
    ]),
    button("CloseButton", (-16, -150), (100, 100), RED, "X", 46, anchor=(1, 1), pivot=(1, 1)),
    node("PurchasePanel", [rect((0, 0), (1, 1)), image(colour(0, 0, 0, 0.55))], [
        node("Window", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (460, 320)), image(colour(1, 0.96, 0.88, 1.0))], [
            node("ItemText", [rect((0, 1), (1, 1), (0, -50), (-40, 80)), text("Buy {0} separately?", 30)]),
            button("BuySoftButton", (-105, -10), (190, 70), COIN, "Buy", active=False),
            button("BuyHardButton", (-105, -10), (190, 70), GEM, "Buy", active=False),
            button("BuyPackButton", (105, -10), (190, 70), VIP, "Mega pack", 26, active=False),
            button("CloseButton", (0, -100), (160, 56), GREY, "Close", 26),
        ]),
    ], active=False),
])

# A section: 4 columns of 114 x 114 cells under a title.
CELL = (114, 114)
section = node("PF_HeaderContent", [
    rect((0, 1), (0, 1), (0, 0), (524, 300), (0, 1)),
    {"type": "HeaderCustomizationContent", "fields": {
        "_rectTransform": ref("", "RectTransform"),
        "_gridLayoutGroup": ref("ItemsContent", "ManualGridGroup"),
        "_headerText": ref("Header", "Text"),
        "_itemsContent": ref("ItemsContent", "RectTransform")}},
], [
    node("Back", [rect((0, 0), (1, 1)), image(colour(1, 0.95, 0.86, 1.0), raycast=False)]),
    node("ItemsContent", [
        rect((0, 1), (0, 1), (0, 0), (524, 300), (0, 1)),
        {"type": "ManualGridGroup", "fields": {
            "m_paddings": padding(14, 14, 52, 12), "m_cellSize": {"x": CELL[0], "y": CELL[1]},
            "m_constraintsCountCount": 4, "m_spacing": {"x": 12, "y": 12}}},
    ]),
    node("Header", [rect((0, 1), (1, 1), (0, -6), (0, 44), (0.5, 1)), text("DEFAULT", 30)]),
])

cell = node("PF_CustomizationItemIcon", [
    rect((0, 1), (0, 1), (0, 0), CELL, (0, 1)),
    image(WHITE),
    {"type": "Button"},
    {"type": "UICustomizationItem", "fields": {
        "_selectButton": ref("", "Button"),
        "_unselectButton": ref("UnselectButton", "Button"),
        "_backgroundImage": ref("", "Image"),
        "_itemImage": [ref("Picture", "Image")],
        "_selectedPanel": ref("SelectedPanel", "GameObject"),
        "_lockedPanel": ref("LockedPanel", "GameObject"),
        "_defaultBackground": colour(0.8, 0.92, 0.8, 1.0),
        "_lockedBackground": colour(0.7, 0.7, 0.72, 1.0),
        "_subscriptionBackground": colour(0.82, 0.7, 0.95, 1.0),
        "_softCurrencyBackground": colour(1, 0.9, 0.62, 1.0),
        "_hardCurrencyBackground": colour(0.72, 0.87, 1, 1.0)}},
], [
    node("SelectedPanel", [rect((0, 0), (1, 1), (0, 0), (10, 10)), image(colour(1, 0.55, 0.2, 1.0), raycast=False)],
         [node("Inner", [rect((0, 0), (1, 1), (0, 0), (-16, -16)), image(colour(1, 1, 1, 0.55), raycast=False)])],
         active=False),
    node("Picture", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (84, 84)), image(WHITE, raycast=False)]),
    node("LockedPanel", [rect((0, 0), (1, 1)), image(colour(0.15, 0.15, 0.2, 0.6), raycast=False)],
         [node("Lock", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (44, 36)), image(colour(0.9, 0.9, 0.9, 1.0), raycast=False)])],
         active=False),
    # The take-off button sits in the cell's top right corner.
    button("UnselectButton", (-4, -4), (40, 40), RED, "x", 26, anchor=(1, 1), active=False, pivot=(1, 1)),
])

for template in (screen, section, cell):
    write(template["name"], template, newline=False)
