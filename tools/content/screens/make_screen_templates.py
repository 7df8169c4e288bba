"""Writes the templates of the broken modal, the loading curtain, the location change modal and the
letter screen (content/templates) from simple shapes and colours."""

from kit import centred, colour, full, image, label, node, rect, ref, text, write


def button(name, transform, c, label_text=None, label_size=40, children=None):
    kids = [label(label_text, label_size)] if label_text is not None else []
    kids += children or []
    return node(name, [transform, image(c), {"type": "Button"}], kids)


PANEL = colour(0.95, 0.9, 0.8, 1.0)
DARK = colour(0.2, 0.15, 0.1, 1.0)
GREEN = colour(0.3, 0.7, 0.3, 1.0)
BLUE = colour(0.25, 0.5, 0.85, 1.0)
RED = colour(0.8, 0.3, 0.3, 1.0)


def broken_modal():
    popup = node("Popup", [centred((0, 0), (480, 520)), image(PANEL)], [
        node("Title", [rect((0, 1), (1, 1), (0, -45), (-100, 60)), text("Broken!", 48, DARK)]),
        node("ItemContainer", [rect((0.5, 1), (0.5, 1), (0, -150), (140, 140)), image(colour(1, 1, 1, 0.6))], [
            node("Item", [full(), image(colour(1, 1, 1, 1.0), raycast=False, _preserveAspect=True)]),
        ]),
        node("Timer", [rect((0, 0.5), (1, 0.5), (0, 0), (-40, 60)), text("00:00:00", 48, DARK)]),
        button("RewardButton", rect((0.5, 0), (0.5, 0), (0, 175), (360, 90)), BLUE, "Watch ad", 40),
        node("BuyButton", [rect((0.5, 0), (0.5, 0), (0, 65), (360, 90)), image(GREEN), {"type": "Button"},
                           {"type": "PText", "fields": {"_text": "Fix", "_texts": [ref("Popup/BuyButton/Label", "Text")]}}],
             [label("Fix", 40)]),
        button("CloseButton", rect((1, 1), (1, 1), (-40, -40), (70, 70)), RED, "X", 40),
    ])
    return node("BrokenModal", [
        full(),
        {"type": "BrokenModal", "fields": {
            "_isPoolable": False,
            "_rewardButton": ref("Popup/RewardButton", "Button"),
            "_buyButton": ref("Popup/BuyButton", "Button"),
            "_buyText": ref("Popup/BuyButton", "PText"),
            "_timerText": ref("Popup/Timer", "Text"),
            "_titleRT": "Popup/Title",
            "_itemImage": ref("Popup/ItemContainer/Item", "Image"),
            "_itemImageContainer": "Popup/ItemContainer",
            "_backgroundImage": ref("Background", "Image"),
            "_closeButton": ref("Popup/CloseButton", "Button"),
        }},
        {"type": "BrokenModalControllerInstaller", "fields": {"_brokenModal": ref("", "BrokenModal")}},
    ], [
        node("Background", [full(), image(colour(0, 0, 0, 0.6), _type="Filled", _fillMethod="Vertical")]),
        popup,
    ])


def loading_curtain():
    bar = node("Progress", [rect((0.5, 0), (0.5, 0), (0, 260), (600, 40))], [
        node("Back", [full(), image(colour(0.1, 0.1, 0.15, 0.7), raycast=False)]),
        node("Bar", [full(), image(colour(0.95, 0.6, 0.2, 1.0), raycast=False, _type="Filled",
                                   _fillMethod="Horizontal", _fillAmount=0)]),
        node("Start", [rect((0, 0.5), (0, 0.5), (0, 60), (10, 10))]),
        node("End", [rect((1, 0.5), (1, 0.5), (0, 60), (10, 10))]),
        node("Cat", [rect((0, 0.5), (0, 0.5), (0, 60), (144, 96)), image(colour(1, 1, 1, 1.0), raycast=False,
                                                                         _preserveAspect=True)]),
    ])
    return node("LoadingCurtainScreen", [
        full(),
        {"type": "CanvasGroup", "fields": {"_alpha": 0}},
        {"type": "LoadingCurtainScreen", "fields": {
            "_isPoolable": False,
            "_loadingCurtain": ref("", "CanvasGroup"),
            "_loadingImage": ref("Background", "Image"),
            "_loadingProgressBar": ref("Progress/Bar", "Image"),
            "_loadingText": ref("Label", "PText"),
            "_loadingAnimationStartPoint": "Progress/Start",
            "_loadingAnimationEndPoint": "Progress/End",
            "_cat": ref("Progress/Cat", "Image"),
        }},
        {"type": "LoadingCurtainScreenControllerInstaller",
         "fields": {"_loadingCurtainScreen": ref("", "LoadingCurtainScreen")}},
    ], [
        node("Backdrop", [full(), image(colour(0.12, 0.1, 0.16, 1.0))]),
        node("Background", [full(), image(colour(1, 1, 1, 1.0), raycast=False)]),
        bar,
        node("Label", [rect((0.5, 0), (0.5, 0), (0, 180), (500, 80)), text("Loading", 56, colour(1, 1, 1, 1.0)),
                       {"type": "PText", "fields": {"_text": "Loading", "_texts": [ref("Label", "Text")]}}]),
    ])


def location_change_modal():
    popup = node("Popup", [centred((0, 0), (480, 400)), image(PANEL), {"type": "CanvasGroup"}], [
        node("Header", [rect((0, 1), (1, 1), (0, -110), (-60, 120)), text("go to the", 48, DARK)]),
        button("AcceptButton", rect((0.5, 0), (0.5, 0), (-110, 90), (180, 100)), GREEN, "Yes", 44),
        button("RejectButton", rect((0.5, 0), (0.5, 0), (110, 90), (180, 100)), RED, "No", 44),
        button("CloseButton", rect((1, 1), (1, 1), (-40, -40), (70, 70)), RED, "X", 40),
    ])
    return node("LocationChangeModal", [
        full(),
        {"type": "LocationChangeModal", "fields": {
            "_isPoolable": False,
            "_background": ref("Background", "Image"),
            "_popup": ref("Popup", "Image"),
            "_popupCanvasGroup": ref("Popup", "CanvasGroup"),
            "_lowerModal": False,
            "_closeButtons": [ref("Popup/CloseButton", "Button")],
            "_acceptButton": ref("Popup/AcceptButton", "Button"),
            "_rejectButton": ref("Popup/RejectButton", "Button"),
            "_header": ref("Popup/Header", "Text"),
        }},
    ], [
        node("Background", [full(), image(colour(0, 0, 0, 0))]),
        popup,
    ])


KEY_COUNT = 12


def letter_screen():
    cells = []
    for i in range(8):
        x = -203 + i * 58
        cells.append(node("Cell%d" % i, [rect((0.5, 1), (0.5, 1), (x, -150), (52, 52)), image(colour(1, 1, 1, 1.0))], [
            node("Emoji", [full(), image(colour(1, 1, 1, 1.0), raycast=False, _preserveAspect=True)], active=False),
        ]))
    keys = []
    for i in range(KEY_COUNT):
        column, row = i % 4, i // 4
        keys.append(node("Key%d" % i, [rect((0.5, 1), (0.5, 1), (-165 + column * 110, -370 - row * 110), (100, 100)),
                                       image(colour(0.98, 0.96, 0.9, 1.0)), {"type": "Button"},
                                       {"type": "LetterKeyboardKey", "fields": {
                                           "_button": ref("Panel/Keyboard/Key%d" % i, "Button"),
                                           "_letterScreen": ref("", "LetterScreen"),
                                           "_icon": ref("Panel/Keyboard/Key%d/Icon" % i, "Image"),
                                           "_keyIndex": i}}], [
            node("Icon", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (72, 72)), image(colour(1, 1, 1, 1.0), raycast=False,
                                                                              _preserveAspect=True)]),
        ]))
    panel = node("Panel", [centred((0, 20), (500, 740)), image(colour(0.97, 0.94, 0.86, 1.0)),
                           {"type": "CanvasGroup", "fields": {"_alpha": 0}}], [
        node("Title", [rect((0, 1), (1, 1), (0, -60), (-160, 70)), text("Write the code", 44, DARK)]),
        node("Cells", [full()], cells),
        node("WrongNotice", [rect((0, 1), (1, 1), (0, -230), (-40, 60)), {"type": "CanvasGroup", "fields": {"_alpha": 0}},
                             text("Wrong code!", 40, colour(0.8, 0.2, 0.2, 1.0))]),
        node("Keyboard", [full()], keys),
        button("CloseButton", rect((1, 1), (1, 1), (-40, -40), (70, 70)), RED, "X", 40),
    ])
    return node("LetterScreen", [
        full(),
        {"type": "LetterScreen", "fields": {
            "_isPoolable": False,
            "_closeButton": ref("Panel/CloseButton", "Button"),
            "_wrongFeedbackText": ref("Panel/WrongNotice", "CanvasGroup"),
            "_activePanel": ref("Panel", "CanvasGroup"),
            "_inputBackgroundCells": [ref("Panel/Cells/Cell%d" % i, "Image") for i in range(8)],
            "_inputEmojiCells": [ref("Panel/Cells/Cell%d/Emoji" % i, "Image") for i in range(8)],
            "_defaultCellBackground": colour(1, 1, 1, 1.0),
            "_filledCellBackground": colour(0.85, 0.9, 1.0, 1.0),
            "_successCellBackground": colour(0.55, 0.9, 0.5, 1.0),
            "_wrongCellBackground": colour(0.95, 0.5, 0.45, 1.0),
        }},
        {"type": "LetterScreenControllerInstaller", "fields": {"_letterScreen": ref("", "LetterScreen")}},
    ], [
        node("Background", [full(), image(colour(0, 0, 0, 0.5))]),
        panel,
    ])


write("BrokenModal", broken_modal())
write("LoadingCurtainScreen", loading_curtain())
write("LocationChangeModal", location_change_modal())
write("LetterScreen", letter_screen())
