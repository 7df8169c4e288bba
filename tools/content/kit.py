# The one kit every content generator builds from: references, colours, vectors, meshes, objects,
# particle systems, UI nodes, pictures and sounds, and the writers that put them under content/.
# Generators are run by tools/content/regenerate, which puts this folder on the import path:
#   from kit import ref, colour, v3, mesh, obj, write
# A file that many features add to is composed by regenerate from its hand-kept base
# (tools/content/bases/) and the features' fragments: a generator calls place(file, id, value) and the
# base holds "$id" where the value goes (a list item, or a key whose place the value's keys take).
import io
import json
import math
import os
import struct
import wave
import zlib

# --- the output: regenerate installs a recorder; every path is relative to the repository root ---

class Recorder:
    """Collects what the generators write (path -> bytes) and the fragments they place, by generator."""

    def __init__(self, source_root, hand_kept=None):
        self.source_root = source_root
        self.hand_kept = hand_kept
        self.generator = None
        self.files = {}
        self.writers = {}
        self.fragments = {}

    def emit(self, path, data):
        if path in self.files:
            raise ValueError("%s is written by both %s and %s" % (path, self.writers[path], self.generator))
        self.files[path] = data
        self.writers[path] = self.generator

    def place(self, target, ident, value):
        slot = self.fragments.setdefault(target, {})
        if ident in slot:
            raise ValueError("%s: $%s is placed by both %s and %s" % (target, ident, slot[ident][1], self.generator))
        slot[ident] = (value, self.generator)


_recorder = None


def record(recorder):
    global _recorder
    _recorder = recorder


def _active():
    if _recorder is None:
        raise RuntimeError("content generators are run by tools/content/regenerate")
    return _recorder


def emit(path, data):
    _active().emit(path, data)


def json_text(data, indent=1, newline=True):
    """The JSON text as the content is kept: keys in the generator's order, `indent` None for one line."""
    return json.dumps(data, indent=indent) + ("\n" if newline else "")


def write(name, data, folder="templates", indent=1, newline=True):
    emit("content/%s/%s.json" % (folder, name), json_text(data, indent, newline).encode())


def place(name, ident, value, folder="templates"):
    """Puts `value` where the composed file content/<folder>/<name>.json has its placeholder "$ident"."""
    _active().place("content/%s/%s.json" % (folder, name), ident, value)


def _source_path(path):
    """A hand-kept source's path: a generator reads no other generator's output, so that the order they run
    in does not matter."""
    recorder = _active()
    if path.startswith("content/") and recorder.hand_kept is not None and path not in recorder.hand_kept:
        raise ValueError("%s reads %s, which is not a hand-kept source" % (recorder.generator, path))
    return os.path.join(recorder.source_root, path)


def source(path):
    """A hand-kept source's JSON (path relative to the repository root)."""
    with open(_source_path(path)) as f:
        return json.load(f)


# --- template pieces ---

def ref(path, component=None):
    """A reference to a component under the template's root (without one, to the object); a GameObject
    field takes the bare path."""
    if component == "GameObject":
        return path
    return {"ref": path, "component": component} if component else {"ref": path}


def colour(r, g, b, a=1):
    return {"r": r, "g": g, "b": b, "a": a}


def v3(x, y, z):
    return {"x": x, "y": y, "z": z}


def v2(x, y):
    return {"x": x, "y": y}


def mesh(mesh_name, color, shader=None, emission=None):
    renderer = {"_color": color}
    if shader:
        renderer["_shader"] = shader
    if emission:
        renderer["_emissionColor"] = emission
    return [{"type": "MeshFilter", "fields": {"_mesh": mesh_name}}, {"type": "MeshRenderer", "fields": renderer}]


def obj(name, pos=(0, 0, 0), scale=None, rot=None, comps=None, children=None, layer=None, active=True):
    o = {"name": name, "position": v3(*pos)}
    if scale:
        o["scale"] = v3(*scale)
    if rot:
        o["rotation"] = v3(*rot)
    if layer:
        o["layer"] = layer
    o["components"] = comps or []
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def outline(paths, owner=""):
    """The outline a prop shows when it can be used: its mesh outline (off until then) over the renderers
    at `paths`, and the component that switches it (on the object at `owner`)."""
    renderers = [ref(p, "MeshRenderer") for p in paths]
    return [{"type": "MeshOutline", "enabled": False, "fields": {"_renderers": renderers}},
            {"type": "InteractableOutline", "fields": {"_renderers": renderers, "_outline": ref(owner, "MeshOutline")}}]


def carriable(kind, renderers, statable="StatableObject", collider="BoxCollider", savable=True, statable_extra=None,
              collectable_extra=None):
    """The components that make a prop of `kind` one the cat and the finger carry and the bag collects: its
    states (`statable`, on the root with its collider and rigidbody), its finder, physics and view over the
    renderers at `renderers`, its saved pose (with `savable`) and its collectable."""
    comps = [{"type": statable, "fields": dict({"_objectType": kind, "_objectUpdateType": "Rare",
                                                "_vfxParent": ref("VFX", "Transform"), "_objectCollider": ref("", collider)},
                                               **(statable_extra or {}))},
             {"type": "InteractableFinder", "fields": {"_sphereRadius": 0.3}},
             {"type": "PhysicalProps", "fields": {"_rigidbody": ref("", "Rigidbody"), "_colliders": [ref("", collider)]}},
             {"type": "PropsViewContainer", "fields": {"_renderers": [ref(p, "MeshRenderer") for p in renderers],
                                                       "_particles": [], "_statableObject": ref("", statable)}}]
    if savable:
        comps.append({"type": "SpawningObjectPositionSavable", "fields": {
            "_rigidbody": ref("", "Rigidbody"), "_collider": ref("", collider), "_statableObject": ref("", statable)}})
    comps.append({"type": "Collectable", "fields": dict({"_objectType": kind, "_interactableObjectType": "Statable",
                                                         "_rigidbody": ref("", "Rigidbody")}, **(collectable_extra or {}))})
    return comps


def placement(template, name, pos, fields=None, rot=None):
    """A location's instance of a template."""
    e = {"template": template, "name": name, "position": v3(*pos)}
    if rot:
        e["rotation"] = v3(*rot)
    if fields:
        e["fields"] = fields
    return e


def place_prop(location, entry):
    """Puts a placement (or an object) into the location's Props."""
    place(location, "Props/" + entry["name"], entry)


def spawn_point(name, pos, ident, kind, rot=None):
    return obj(name, pos, rot=rot, comps=[{"type": "StatableObjectSpawnPoint", "fields": {"SpawnData": {
        "Id": ident, "ObjectType": kind, "SpawnPoint": ref("Spawner/" + name, "Transform")}}}])


def place_spawn(location, point):
    """Puts a spawn point into the location's Spawner, and its reference into the spawner's list."""
    place(location, "Spawner/" + point["name"], point)
    place(location, "Spawner._objectsToSpawn/" + point["name"], ref("Spawner/" + point["name"], "StatableObjectSpawnPoint"))


def state(kind, color=None, vfx=""):
    s = {"StateType": kind, "Mesh": ""}
    if color is not None:
        s["Color"] = color
    s["UseVFX"] = bool(vfx)
    s["VFX"] = vfx
    return s


def states(blank=None, wet=None, dirty=None, burning=False):
    """A statable kind's states: as it is, wet, dirty and, when it burns, burning."""
    out = [state("Blank", blank), state("Wet", wet or colour(0.55, 0.65, 0.85), "VFX_Drips"),
           state("Dirty", dirty or colour(0.45, 0.35, 0.2), "VFX_DirtFlecks")]
    if burning:
        out.append(state("Burning", colour(0.45, 0.2, 0.1), "VFX_Flames"))
    return out


def place_statable(kind, template, states, view=None):
    """A statable kind's entries: its states, its factory's template and, with `view`, its bag picture."""
    place("StatableObjectSet", kind, {"ObjectType": kind, "Object": template, "StatesSettings": states}, "configs")
    place("StatableFactoryConfig", kind, {"objectType": kind, "objectTemplate": template}, "configs")
    if view:
        place("CollectableViewConfig", kind, {"ObjectType": kind, "Sprite": view}, "configs")


def particles(name, pos, color, duration, max_particles, lifetime, speed, size, radius, count=0, rate=0, loop=False,
              play=False, shape="Sphere", gravity=None, rot=None, bursts_first=False):
    """A particle system on an object of its own: `count` particles at once, `rate` a second. The
    fields keep the order the templates have them in: with `bursts_first` the burst comes before the
    shape (and is always written), else after the gravity."""
    f = {"_duration": duration, "_loop": loop, "_playOnAwake": play, "_maxParticles": max_particles,
         "_startLifetime": v2(*lifetime), "_startSpeed": v2(*speed), "_startSize": v2(*size),
         "_startColor": color, "_endColor": colour(1, 1, 1, 0)}
    if bursts_first:
        f["_bursts"] = [{"Time": 0, "Count": count}]
    f["_shape"] = shape
    f["_radius"] = radius
    if gravity is not None:
        f["_gravityModifier"] = gravity
    if not bursts_first and count:
        f["_bursts"] = [{"Time": 0, "Count": count}]
    if rate:
        f["_rateOverTime"] = rate
    return obj(name, pos, rot=rot, comps=[{"type": "ParticleSystem", "fields": f}])


def particles_with(positional=(), **style):
    """particles() with a generator's own defaults (`style`); `positional` names the arguments that may
    follow the colour without their names."""
    def make(name, pos, color, *args, **options):
        return particles(name, pos, color, **{**style, **dict(zip(positional, args)), **options})
    return make


# --- UI pieces (a field left out keeps the engine's default: pivot (0.5, 0.5), an image that takes the
# pointer) ---

def rect(amin=(0, 0), amax=(1, 1), pos=(0, 0), size=(0, 0), pivot=None):
    fields = {"_anchorMin": v2(*amin), "_anchorMax": v2(*amax), "_anchoredPosition": v2(*pos),
              "_sizeDelta": v2(*size)}
    if pivot is not None and tuple(pivot) != (0.5, 0.5):
        fields["_pivot"] = v2(*pivot)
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
    fields = {"_text": value, "_fontSize": size, "_alignment": align, "_color": c or colour(0.2, 0.15, 0.1, 1.0)}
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


def padding(left, right, top, bottom):
    return {"left": left, "right": right, "top": top, "bottom": bottom}


def label(value, size, c=None):
    return node("Label", [full(), text(value, size, c or colour(1, 1, 1, 1.0))])


# --- pictures ---

def png_bytes(width, height, rows, rgb=False, level=9):
    """A PNG of `rows` (each row's filter byte and pixels, top to bottom), RGBA or RGB."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 2 if rgb else 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, level)) +
            chunk(b"IEND", b""))


def png(path, width, height, pixel, rgb=False, level=9):
    """Writes the picture whose pixel(x, y) is an RGBA (or RGB) tuple, y from the top."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    emit(path, png_bytes(width, height, rows, rgb, level))


class Canvas:
    """A small RGBA canvas with a few shapes, blended over what is there."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [list(fill) for _ in range(width * height)]

    def put(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            a = c[3] / 255.0
            p = self.pixels[y * self.width + x]
            for i in range(3):
                p[i] = int(round(c[i] * a + p[i] * (1 - a)))
            p[3] = max(p[3], c[3])

    def rect(self, x0, y0, x1, y1, c):
        for y in range(int(y0), int(y1)):
            for x in range(int(x0), int(x1)):
                self.put(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int(cy - ry), int(cy + ry) + 1):
            for x in range(int(cx - rx), int(cx + rx) + 1):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.put(x, y, c)

    def ring(self, cx, cy, r, width, c):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                d = math.hypot(x - cx, y - cy)
                if r - width <= d <= r:
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, width, c):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            self.ellipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, width / 2, c)

    def polygon(self, points, c):
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            xs = []
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if (ya <= y < yb) or (yb <= y < ya):
                    xs.append(xa + (y - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(a), int(b) + 1):
                    self.put(x, y, c)

    def save(self, path):
        png(path, self.width, self.height, lambda x, y: self.pixels[y * self.width + x])


def copy(source_path, path):
    """Writes a copy of a hand-kept source file."""
    with open(_source_path(source_path), "rb") as f:
        emit(path, f.read())


# --- sounds ---

def wav(path, rate, sample_width, frames):
    """Writes mono PCM `frames` (bytes) as a WAV file."""
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(sample_width)
        w.setframerate(rate)
        w.writeframes(bytes(frames))
    emit(path, out.getvalue())
