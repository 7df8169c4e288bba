"""Writes the templates of the offer modals: the mega-pack modal with its default variant, the
subscription modal with its plan-switcher variant, and the content icon both use."""
from kit import colour, image, node, rect, ref, text, write


def button(name, anchor, pos, size, c, label, label_size=40, label_colour=colour(1, 1, 1, 1.0)):
    return node(name, [rect(anchor, anchor, pos, size), image(c), {"type": "Button"}],
                [node("Label", [rect((0, 0), (1, 1)), text(label, label_size, label_colour)])])


def modal(name, component, installer):
    return node(name, [rect((0, 0), (1, 1)), component, installer], [
        node("Background", [rect((0, 0), (1, 1)), image(colour(0, 0, 0, 0.7))]),
        node("Popup", [rect((0.05, 0.12), (0.95, 0.88)), image(colour(0.95, 0.9, 0.8, 1.0)), {"type": "CanvasGroup"}], [
            node("Variants", [rect((0, 0), (1, 1))]),
        ]),
    ])


def modal_fields(variants):
    return {"_isPoolable": False, "_background": ref("Background", "Image"), "_popup": ref("Popup", "Image"),
            "_popupCanvasGroup": ref("Popup", "CanvasGroup"), "_lowerModal": False, "_closeButtons": [],
            "_variantsContainer": ref("Popup/Variants", "RectTransform")}


OFFER_ITEM = node("PF_OfferItem", [rect((0.5, 0.5), (0.5, 0.5), size=(100, 120)),
                                   image(colour(1, 1, 1, 0.6)),
                                   {"type": "OfferItem", "fields": {
                                       "_icon": ref("Icon", "Image"), "_amount": ref("Counter/Amount", "Text"),
                                       "_unlimCounter": ref("Unlimited", "GameObject"),
                                       "_defaultCounter": ref("Counter", "GameObject")}}], [
    node("Icon", [rect((0.5, 1), (0.5, 1), (0, -40), (64, 64)), image(colour(1, 1, 1, 1.0), raycast=False)]),
    node("Counter", [rect((0, 0), (1, 0), (0, 18), (0, 34))], [
        node("Amount", [rect((0, 0), (1, 1)), text("0", 26)])]),
    node("Unlimited", [rect((0, 0), (1, 0), (0, 18), (0, 34)), text("\u221e", 30)]),
])


def page_line(index):
    return node("Line%d" % index, [rect((0, 1), (1, 1), (0, -20 - 150 * index), (0, 140)),
                                   {"type": "ManualHorizontalLayoutGroup", "fields": {
                                       "Spacing": 10, "m_globalAlignmentHorizontal": "Center",
                                       "m_isCenteredWhileLessThanMinSize": True}}])


MEGA_VARIANT = node("PF_MegaPackDefaultVariant", [
    rect((0, 0), (1, 1)),
    {"type": "DefaultMegaPackVariant", "fields": {
        "_variantId": "default", "_closeButton": ref("CloseButton", "Button"),
        "_titleText": ref("Title", "Text"), "_currentPriceText": ref("Price/Current", "Text"),
        "_oldPriceText": ref("Price/Old", "Text"), "_buyButtonText": ref("BuyButton/Label", "Text"),
        "_oldPriceLineItems": [ref("Price/Old/Strike", "GameObject")],
        "_purchaseButton": ref("BuyButton", "Button"), "_privacyButton": ref("Privacy/PrivacyButton", "Button"),
        "_termsButton": ref("Privacy/TermsButton", "Button"), "_offerItemTemplate": "PF_OfferItem",
        "_buttonScaleAnimation": ref("BuyButton", "ButtonScaleAnimation"),
        "_pageContainer": ref("Pages", "MegaPackPageContainer"), "_pageContainerShift": ref("PagesShift", "RectTransform"),
        "_privacyPanel": ref("Privacy", "GameObject"), "_priceLabel": ref("Price", "RectTransform"),
        "_priceAdditionalPosition": ref("PriceLow", "RectTransform")}},
    {"type": "DefaultMegaPackVariantControllerInstaller", "fields": {
        "_modal": ref("", "DefaultMegaPackVariant")}},
], [
    node("Title", [rect((0, 1), (1, 1), (0, -60), (-140, 80)), text("Mega pack", 48)]),
    node("Price", [rect((0, 1), (1, 1), (0, -140), (0, 60))], [
        node("Old", [rect((0.5, 0.5), (0.5, 0.5), (-100, 0), (180, 56)), text("", 32, colour(0.5, 0.4, 0.35, 1.0))], [
            node("Strike", [rect((0, 0.5), (1, 0.5), (0, 0), (0, 5)), image(colour(0.8, 0.1, 0.1, 1.0), raycast=False)]),
        ]),
        node("Current", [rect((0.5, 0.5), (0.5, 0.5), (100, 0), (180, 56)), text("", 40, colour(0.1, 0.5, 0.1, 1.0))]),
    ]),
    node("PriceLow", [rect((0, 1), (1, 1), (0, -150), (0, 60))]),
    node("PagesShift", [rect((0, 0.5), (1, 0.5), (0, 10), (0, 320))]),
    node("Pages", [rect((0, 0.5), (1, 0.5), (0, 20), (0, 320)), image(colour(1, 1, 1, 0.01)), {"type": "RectMask2D"},
                   {"type": "MegaPackPageContainer", "fields": {"_pages": [ref("Pages/Page", "MegaPackContentPage")],
                                                               "SwipeTheshold": 40}}], [
        node("Page", [rect((0, 0), (1, 1)),
                      {"type": "MegaPackContentPage", "fields": {
                          "_pageWidth": 486, "_lines": [ref("Pages/Page/Line0", "ManualHorizontalLayoutGroup"),
                                                       ref("Pages/Page/Line1", "ManualHorizontalLayoutGroup")],
                          "_scelaPerItemTheshold": 4, "_maxItemsPerLine": 4, "_spacingDecreaserPerItem": 2,
                          "_scaleDecreaserPerItem": 0.03, "_minScale": 0.7}}],
             [page_line(0), page_line(1)]),
    ]),
    dict(button("BuyButton", (0.5, 0), (0, 170), (380, 90), colour(0.25, 0.7, 0.3, 1.0), "Buy", 36),
         components=[rect((0.5, 0), (0.5, 0), (0, 170), (380, 90)), image(colour(0.25, 0.7, 0.3, 1.0)), {"type": "Button"},
                     {"type": "ButtonScaleAnimation", "fields": {"_pulseScale": 1.08, "_pulseDuration": 0.6,
                                                                "_playOnStart": True}}]),
    node("Privacy", [rect((0, 0), (1, 0), (0, 65), (0, 60))], [
        button("PrivacyButton", (0.27, 0.5), (0, 0), (200, 50), colour(0.6, 0.55, 0.5, 1.0), "Privacy", 26),
        button("TermsButton", (0.73, 0.5), (0, 0), (200, 50), colour(0.6, 0.55, 0.5, 1.0), "Terms", 26),
    ]),
    button("CloseButton", (1, 1), (-40, -40), (60, 60), colour(0.8, 0.3, 0.3, 1.0), "X", 34),
])

MEGA_MODAL = modal("MegaPackModal", {"type": "MegaPackModal", "fields": modal_fields(None)},
                   {"type": "MegaPackModalControllerInstaller", "fields": {
                       "_modal": ref("", "MegaPackModal"),
                       "_variants": [{"VariantID": "default", "Template": "PF_MegaPackDefaultVariant"}]}})

SUB_VARIANT = node("PF_SubscribeTolvekPlus", [
    rect((0, 0), (1, 1)),
    {"type": "SubscribeTolvekPlusModal", "fields": {
        "_variantId": "plus", "_closeButton": ref("CloseButton", "Button"),
        "_title": ref("Title", "Text"), "_featureText": ref("Features", "Text"), "_renewText": ref("Renew", "Text"),
        "_switchText": ref("SwitchText", "Text"), "_periodText": ref("Period", "Text"),
        "_purchaseButtonText": ref("BuyButton/Label", "Text"), "_switcher": ref("Switcher", "Switcher"),
        "_offerItemTemplate": "PF_OfferItem", "_itemsContainer": ref("Items", "RectTransform"),
        "_purchaseButton": ref("BuyButton", "Button"), "_privacyButton": ref("Links/PrivacyButton", "Button"),
        "_termsButton": ref("Links/TermsButton", "Button"), "_restorePurchaseButton": ref("RestoreButton", "Button"),
        "_animation": ref("BuyButton", "ButtonScaleAnimation")}},
    {"type": "SubscribeTolvekPlusModalControllerInstaller", "fields": {"_view": ref("", "SubscribeTolvekPlusModal")}},
], [
    node("Title", [rect((0, 1), (1, 1), (0, -60), (-140, 80)), text("", 46)]),
    node("Features", [rect((0, 1), (1, 1), (0, -130), (-60, 60)), text("", 22)]),
    node("SwitchText", [rect((0, 1), (1, 1), (-60, -200), (-200, 56)), text("", 28, align="MiddleRight")]),
    node("Switcher", [rect((0.5, 1), (0.5, 1), (170, -200), (110, 56)), image(colour(0.7, 0.7, 0.7, 1.0)), {"type": "Button"},
                      {"type": "Switcher", "fields": {
                          "_knob": ref("Switcher/Off/Knob", "Image"), "_knobOffTransform": ref("Switcher/Off", "RectTransform"),
                          "_knobOnTransform": ref("Switcher/On", "RectTransform"),
                          "_backgroundImage": ref("Switcher", "Image"),
                          "_backgroundActiveColor": colour(0.3, 0.7, 0.3, 1.0), "_backgroundInactiveColor": colour(0.7, 0.7, 0.7, 1.0),
                          "_knobActiveColor": colour(1, 1, 1, 1.0), "_knobInactiveColor": colour(0.95, 0.95, 0.95, 1.0)}}], [
        node("Off", [rect((0, 0.5), (0, 0.5), (28, 0), (48, 48))], [
            node("Knob", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (48, 48)), image(colour(1, 1, 1, 1.0), raycast=False)])]),
        node("On", [rect((1, 0.5), (1, 0.5), (-28, 0), (48, 48))]),
    ]),
    node("Items", [rect((0, 0.5), (1, 0.5), (0, 60), (0, 130)),
                   {"type": "ManualHorizontalLayoutGroup", "fields": {
                       "Spacing": 20, "m_globalAlignmentHorizontal": "Center",
                       "m_isCenteredWhileLessThanMinSize": True}}]),
    node("Period", [rect((0, 0.5), (1, 0.5), (0, -50), (-60, 60)), text("", 38, colour(0.1, 0.5, 0.1, 1.0))]),
    node("Renew", [rect((0, 0), (1, 0), (0, 260), (-60, 50)), text("", 18, colour(0.4, 0.35, 0.3, 1.0))]),
    dict(button("BuyButton", (0.5, 0), (0, 185), (380, 90), colour(0.25, 0.5, 0.85, 1.0), "", 36),
         components=[rect((0.5, 0), (0.5, 0), (0, 185), (380, 90)), image(colour(0.25, 0.5, 0.85, 1.0)), {"type": "Button"},
                     {"type": "ButtonScaleAnimation", "fields": {"_pulseScale": 1.08, "_pulseDuration": 0.6,
                                                                "_playOnStart": True}}]),
    button("RestoreButton", (0.5, 0), (0, 110), (300, 50), colour(0.6, 0.55, 0.5, 1.0), "Restore purchases", 24),
    node("Links", [rect((0, 0), (1, 0), (0, 45), (0, 60))], [
        button("PrivacyButton", (0.27, 0.5), (0, 0), (200, 50), colour(0.6, 0.55, 0.5, 1.0), "Privacy", 26),
        button("TermsButton", (0.73, 0.5), (0, 0), (200, 50), colour(0.6, 0.55, 0.5, 1.0), "Terms", 26),
    ]),
    button("CloseButton", (1, 1), (-40, -40), (60, 60), colour(0.8, 0.3, 0.3, 1.0), "X", 34),
])

SUB_MODAL = modal("SubscriptionModal", {"type": "SubscriptionModal", "fields": modal_fields(None)},
                  {"type": "SubscriptionModalControllerInstaller", "fields": {
                      "_modal": ref("", "SubscriptionModal"),
                      "_variants": [{"VariantID": "plus", "Template": "PF_SubscribeTolvekPlus"}]}})

for template in (OFFER_ITEM, MEGA_VARIANT, MEGA_MODAL, SUB_VARIANT, SUB_MODAL):
    write(template["name"], template)
