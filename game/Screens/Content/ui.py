"""Small builders of UI template nodes, shared by the screen template generators."""


def rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0), pivot=None):
    fields = {
        "_anchorMin": {"x": amin[0], "y": amin[1]},
        "_anchorMax": {"x": amax[0], "y": amax[1]},
        "_anchoredPosition": {"x": pos[0], "y": pos[1]},
        "_sizeDelta": {"x": size[0], "y": size[1]},
    }
    if pivot is not None:
        fields["_pivot"] = {"x": pivot[0], "y": pivot[1]}
    return {"type": "RectTransform", "fields": fields}


def full():
    return rect((0, 0), (1, 1))


def centred(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


def colour(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def image(c, raycast=True, **extra):
    fields = {"_color": c}
    if not raycast:
        fields["_raycastTarget"] = False
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(value, size, c=None, align="MiddleCenter", raycast=False):
    fields = {"_text": value, "_fontSize": size, "_alignment": align,
              "_color": c or colour(0.2, 0.15, 0.1)}
    if not raycast:
        fields["_raycastTarget"] = False
    return {"type": "Text", "fields": fields}


def node(name, components, children=None, **extra):
    n = {"name": name, "components": components}
    n.update(extra)
    if children:
        n["children"] = children
    return n


def ref(path, component):
    return {"ref": path, "component": component}


def label(value, size, c=None):
    return node("Label", [full(), text(value, size, c or colour(1, 1, 1))])


def button(name, transform, c, label_text=None, label_size=40, children=None):
    kids = [label(label_text, label_size)] if label_text is not None else []
    kids += children or []
    return node(name, [transform, image(c), {"type": "Button"}], kids)
