# The pieces every UI template generator builds screens from: rect transforms, images, texts, nodes,
# references and layout paddings, as the engine's UI reads them (a field left out keeps the engine's
# default: pivot (0.5, 0.5), an image that takes the pointer). Generators import it with:
#   sys.path.insert(0, "<repository>/tools/content"); from uikit import rect, image, text, node, ref
from templatekit import R, col



def colour(r, g, b, a=1.0):
    return col(r, g, b, a)


def rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0), pivot=None):
    fields = {
        "_anchorMin": {"x": amin[0], "y": amin[1]},
        "_anchorMax": {"x": amax[0], "y": amax[1]},
        "_anchoredPosition": {"x": pos[0], "y": pos[1]},
        "_sizeDelta": {"x": size[0], "y": size[1]},
    }
    if pivot is not None and tuple(pivot) != (0.5, 0.5):
        fields["_pivot"] = {"x": pivot[0], "y": pivot[1]}
    return {"type": "RectTransform", "fields": fields}


def full():
    return rect((0, 0), (1, 1))


def centred(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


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


def node(name, components, children=None, active=True, **extra):
    n = {"name": name, "components": components}
    if not active:
        n["active"] = False
    n.update(extra)
    if children:
        n["children"] = children
    return n


def ref(path, component):
    """A reference to a component under the template's root; a GameObject field takes the bare path."""
    return path if component == "GameObject" else R(path, component)


def padding(left, right, top, bottom):
    return {"left": left, "right": right, "top": top, "bottom": bottom}


def label(value, size, c=None):
    return node("Label", [full(), text(value, size, c or colour(1, 1, 1))])
