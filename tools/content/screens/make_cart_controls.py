"""Places the interaction screen's cart controls into content/templates/InteractionScreen.json: two hold
buttons at the bottom corners, above the needs panel, that push the shopping cart left and right while
held."""
from kit import place, ref


def arrow(name, side, label):
    anchor = 0 if side < 0 else 1
    return {"name": name, "components": [
        {"type": "RectTransform", "fields": {"_anchorMin": {"x": anchor, "y": 0}, "_anchorMax": {"x": anchor, "y": 0},
                                             "_pivot": {"x": anchor, "y": 0},
                                             "_anchoredPosition": {"x": -24 * side, "y": 110},
                                             "_sizeDelta": {"x": 130, "y": 130}}},
        {"type": "Image", "fields": {"_color": {"r": 0.98, "g": 0.78, "b": 0.25, "a": 0.9}}},
        {"type": "HoldableButton"}],
        "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "fields": {"_anchorMin": {"x": 0, "y": 0}, "_anchorMax": {"x": 1, "y": 1},
                                                 "_anchoredPosition": {"x": 0, "y": 0}, "_sizeDelta": {"x": 0, "y": 0}}},
            {"type": "Text", "fields": {"_text": label, "_fontSize": 72, "_alignment": "MiddleCenter",
                                        "_color": {"r": 0.25, "g": 0.2, "b": 0.15, "a": 1}}}]}]}


place("InteractionScreen", "CartControls", {
    "components": [
        {"type": "RectTransform", "fields": {"_anchorMin": {"x": 0, "y": 0}, "_anchorMax": {"x": 1, "y": 1},
                                             "_anchoredPosition": {"x": 0, "y": 0}, "_sizeDelta": {"x": 0, "y": 0}}},
        {"type": "CartControls", "fields": {"_rightButton": ref("CartControls/Right", "HoldableButton"),
                                            "_leftButton": ref("CartControls/Left", "HoldableButton")}}],
    "children": [arrow("Left", -1, "<"), arrow("Right", 1, ">")]})
