# Writes the street's glass money box (PF_GlassMoney), its brick (PF_Brick, with its repository entries and
# inventory picture), the sand heap (PF_SandHeap) with its first prize (PF_HeapPrize_PirateEyePatch), and
# the street location's references and spawn point for them. The shovel that digs the heap and the bottle
# are written by street/make_street_props.py.
from kit import carriable, colour, mesh, obj, particles_with, place_prop, place_spawn, place_statable, placement, png, ref, spawn_point, states, v3, write


def box(size=None, center=(0, 0, 0)):
    if size is None:
        return {"type": "BoxCollider"}
    return {"type": "BoxCollider", "fields": {"_size": v3(*size), "_center": v3(*center)}}
def shape(name, meshname, pos, scale, color, rot=None, collider=False, active=True):
    return obj(name, pos, scale, rot, mesh(meshname, color) + ([box()] if collider else []), active=active)
particles = particles_with(("count", "loop", "rate", "size", "speed", "lifetime", "radius", "gravity"), count=14,
                    size=(0.05, 0.09), speed=(0.6, 1.4), lifetime=(0.4, 0.7), radius=0.1, gravity=0.0, duration=1.0,
                    max_particles=80)

METAL = colour(0.32, 0.34, 0.38)
GLASS = colour(0.7, 0.88, 1.0, 0.28)
SHARD = colour(0.75, 0.9, 1.0, 0.55)
CRACK = colour(0.95, 0.97, 1.0, 0.9)
BILL = colour(0.35, 0.7, 0.35)
GOLD = colour(1.0, 0.82, 0.2)
LAMP = colour(1.0, 0.95, 0.6)

# --- the glass money box: a case on a stand. The case is a kinematic body whose panes, floor, roof and
# sides are its colliders; the shards stand where the panes are (the panes go before they fall) and the
# currency pieces lie on the floor, all hidden and kinematic until the glass shatters ---
W, H, D = 0.9, 0.7, 0.5  # the case's outer size
PANE_Z = D / 2 - 0.01
def shards(side, z):
    out = []
    cols, rows = 3, 3
    w, h = (W - 0.08) / cols, (H - 0.12) / rows
    for r in range(rows):
        for c in range(cols):
            name = "%s_%d" % (side, r * cols + c)
            x = -W / 2 + 0.04 + w * (c + 0.5)
            y = 0.06 + h * (r + 0.5)
            out.append(obj(name, (x, y, z), (w - 0.02, h - 0.02, 0.02), rot=(0, 0, ((r + c) % 3 - 1) * 4),
                           comps=mesh("Cube", SHARD) + [box(), {"type": "Rigidbody", "fields": {
                               "_mass": 0.1, "_isKinematic": True}}], layer="Ignore Raycast", active=False))
    return out
front_shards = shards("Front", -PANE_Z)
back_shards = shards("Back", PANE_Z)
bills = [obj("Bill_%d" % i, (x, y, z), (0.18, 0.03, 0.09), rot=(0, a, 0), comps=mesh("Cube", BILL) + [
    box(), {"type": "Rigidbody", "fields": {"_mass": 0.05, "_isKinematic": True}}], layer="Ignore Raycast",
    active=False)
    for i, (x, y, z, a) in enumerate([(-0.25, 0.06, -0.08, 10), (0.0, 0.06, -0.1, -15), (0.25, 0.06, -0.06, 5),
                                       (-0.2, 0.06, 0.1, -5), (0.05, 0.06, 0.12, 20), (0.26, 0.06, 0.1, -10),
                                       (-0.1, 0.1, 0.0, 30), (0.14, 0.1, 0.01, -25)])]
coins = [obj("Coin_%d" % i, (x, y, z), (0.1, 0.015, 0.1), comps=mesh("Cylinder", GOLD) + [
    box(), {"type": "Rigidbody", "fields": {"_mass": 0.05, "_isKinematic": True}}], layer="Ignore Raycast",
    active=False)
    for i, (x, y, z) in enumerate([(-0.24, 0.06, -0.06), (-0.08, 0.06, -0.1), (0.08, 0.06, -0.07),
                                   (0.24, 0.06, -0.09), (-0.16, 0.06, 0.1), (0.0, 0.06, 0.09),
                                   (0.16, 0.06, 0.11), (0.0, 0.1, 0.0)])]
# The cracks of the three stages: thin lines on the front pane, more of them at each stage.
CRACKS = [
    [((-0.12, 0.42), 35, 0.22), ((-0.05, 0.35), -50, 0.16)],
    [((0.18, 0.25), 70, 0.26), ((0.25, 0.5), -20, 0.2), ((-0.28, 0.2), 10, 0.24)],
    [((0.0, 0.55), -75, 0.3), ((-0.3, 0.55), 45, 0.2), ((0.32, 0.12), 30, 0.18), ((0.05, 0.12), -40, 0.28)],
]
crack_objects = []
for s, lines in enumerate(CRACKS):
    for i, ((x, y), angle, length) in enumerate(lines):
        crack_objects.append(obj("Crack_%d_%d" % (s, i), (x, y, -PANE_Z - 0.015), (length, 0.012, 0.005),
                                 rot=(0, 0, angle), comps=mesh("Cube", CRACK), active=False))
case_children = [
    shape("Floor", "Cube", (0, 0.02, 0), (W, 0.04, D), METAL, collider=True),
    shape("Roof", "Cube", (0, H - 0.025, 0), (W, 0.05, D), METAL, collider=True),
    # A low rim round the roof keeps what lands on it from sliding off.
    shape("RimLeft", "Cube", (-W / 2 + 0.015, H + 0.02, 0), (0.03, 0.04, D), METAL, collider=True),
    shape("RimRight", "Cube", (W / 2 - 0.015, H + 0.02, 0), (0.03, 0.04, D), METAL, collider=True),
    shape("RimBack", "Cube", (0, H + 0.02, D / 2 - 0.015), (W, 0.04, 0.03), METAL, collider=True),
    shape("RimFront", "Cube", (0, H + 0.015, -D / 2 + 0.015), (W, 0.03, 0.03), METAL, collider=True),
    shape("SideLeft", "Cube", (-W / 2 + 0.01, H / 2, 0), (0.02, H - 0.1, D), METAL, collider=True),
    shape("SideRight", "Cube", (W / 2 - 0.01, H / 2, 0), (0.02, H - 0.1, D), METAL, collider=True),
    shape("GlassFront", "Cube", (0, H / 2, -PANE_Z), (W - 0.04, H - 0.1, 0.02), GLASS, collider=True),
    shape("GlassBack", "Cube", (0, H / 2, PANE_Z), (W - 0.04, H - 0.1, 0.02), GLASS, collider=True),
    obj("Lights", children=[
        shape("Light_0", "Sphere", (-0.3, H - 0.07, 0), (0.07, 0.05, 0.07), LAMP),
        shape("Light_1", "Sphere", (0.3, H - 0.07, 0), (0.07, 0.05, 0.07), LAMP),
        shape("Glow", "Cube", (0, H / 2, 0), (W - 0.06, H - 0.12, D - 0.06), colour(1.0, 0.95, 0.6, 0.12))]),
    obj("Cracks", children=crack_objects),
    obj("Shards", children=front_shards + back_shards),
    obj("Money", children=bills),
    obj("Gold", children=coins),
    particles("HitParticles", (0, H / 2, -PANE_Z - 0.05), colour(0.85, 0.95, 1.0), count=18, size=(0.03, 0.06),
              speed=(0.8, 1.8), lifetime=(0.3, 0.5), gravity=0.5),
]
steps = []
for s, lines in enumerate(CRACKS):
    steps.append({"cracks": [ref("Case/Cracks/Crack_%d_%d" % (s, i), "Transform") for i in range(len(lines))]})
glass_money = {"type": "GlassMoney", "fields": {
    "_glassPartsFront": [ref("Case/Shards/" + o["name"], "Rigidbody") for o in front_shards],
    "_glassPartsBack": [ref("Case/Shards/" + o["name"], "Rigidbody") for o in back_shards],
    "_money": [ref("Case/Money/" + o["name"], "Rigidbody") for o in bills],
    "_gold": [ref("Case/Gold/" + o["name"], "Rigidbody") for o in coins],
    "_glassFront": ref("Case/GlassFront"), "_glassBack": ref("Case/GlassBack"),
    "_lights": [ref("Case/Lights/Light_0"), ref("Case/Lights/Light_1"), ref("Case/Lights/Glow")],
    "_glassClackSteps": steps,
    "_hitParticles": ref("Case/HitParticles", "ParticleSystem")}}
STAND_H = 0.55
# On "Interactable": the pointer cannot take hold of the case. The pieces go to "Ignore Raycast" so that
# nobody picks them up while they fall.
case = obj("Case", (0, STAND_H, 0), layer="Interactable", comps=[
    {"type": "Rigidbody", "fields": {"_mass": 30, "_isKinematic": True, "_useGravity": False}}, glass_money],
    children=case_children)
write("PF_GlassMoney", obj("PF_GlassMoney", children=[
    shape("Stand", "Cube", (0, STAND_H / 2, 0), (0.7, STAND_H, 0.4), colour(0.25, 0.26, 0.3), collider=True),
    shape("Plate", "Cube", (0, STAND_H - 0.02, 0), (W + 0.06, 0.04, D + 0.06), colour(0.2, 0.2, 0.22)),
    case]))

# --- the brick: a carriable, glass-breaking prop of kind Brick, tall enough to be taken from the ground ---
BRICK = colour(0.66, 0.3, 0.22)
write("PF_Brick", obj("PF_Brick", scale=(0.3, 0.2, 0.16), layer="Dragable", comps=mesh("Cube", BRICK) + [
    box(), {"type": "Rigidbody", "fields": {"_mass": 1.2}},
    ] + carriable("Brick", [""], "Crate", collectable_extra={"_isBreakingGlass": True}),
    children=[obj("VFX")]))
def brick_pixel(x, y):
    if 10 <= x <= 54 and 22 <= y <= 42:
        mortar = y in (32,) or (y < 32 and x in (32,)) or (y > 32 and x in (21, 43))
        return (200, 190, 175, 255) if mortar else (170, 78, 56, 255)
    return (0, 0, 0, 0)
png("content/pictures/itemBrick.png", 64, 64, brick_pixel)
place_statable("Brick", "PF_Brick", states(wet=colour(0.45, 0.3, 0.35), dirty=colour(0.4, 0.28, 0.18)), "itemBrick")

# --- the sand heap: a low mound whose four parts are its blend shapes (each sinks into the sand when dug
# out), the item sticking out, the digging, return and prize points, and a pirate's eye patch as the
# first prize ---
SAND = colour(0.82, 0.66, 0.36)
SAND_DARK = colour(0.66, 0.52, 0.28)
MOUNDS = [((-0.28, 0.12, -0.1), (0.55, 0.3, 0.45)), ((0.28, 0.12, -0.08), (0.5, 0.28, 0.45)),
          ((-0.2, 0.1, 0.18), (0.5, 0.26, 0.4)), ((0.22, 0.1, 0.2), (0.5, 0.24, 0.4))]
heap_view = obj("Heap", comps=[
    {"type": "SkinnedMeshRenderer", "fields": {"_blendShapeNames": ["DugFrontLeft", "DugFrontRight",
                                                                    "DugBackLeft", "DugBackRight"]}},
    {"type": "BlendShapeTransforms", "fields": {"_renderer": ref("Heap", "SkinnedMeshRenderer"), "_targets": [
        {"transform": ref("Heap/Mound_%d" % i, "Transform"), "localPosition": v3(p[0], -0.02, p[2]),
         "localScale": v3(s[0] * 0.9, 0.04, s[2] * 0.9)} for i, (p, s) in enumerate(MOUNDS)]}}],
    children=[shape("Base", "Sphere", (0, 0.0, 0.05), (1.1, 0.12, 0.85), SAND_DARK)] +
             [shape("Mound_%d" % i, "Sphere", p, s, SAND) for i, (p, s) in enumerate(MOUNDS)])
hidden_item = obj("HiddenItem", (0.05, 0.26, -0.02), rot=(0, 20, 25), children=[
    shape("Chest", "Cube", (0, 0, 0), (0.2, 0.14, 0.14), colour(0.45, 0.28, 0.12)),
    shape("Band", "Cube", (0, 0.071, 0), (0.21, 0.015, 0.05), GOLD)])
heap = obj("PF_SandHeap", layer="Interactable", comps=[
    box((1.1, 0.36, 0.85), (0, 0.15, 0.05)), {"type": "ClickableObject"},
    {"type": "MeshOutline", "enabled": False, "fields": {"_renderers": [ref("Heap/Mound_%d" % i, "MeshRenderer") for i in range(4)]}},
    {"type": "InteractableOutline", "fields": {"_renderers": [ref("Heap/Mound_%d" % i, "MeshRenderer") for i in range(4)],
                                               "_outline": ref("", "MeshOutline")}},
    {"type": "Spot", "fields": {
        "_interactableOutline": ref("", "InteractableOutline"), "_effectType": "Blank", "_id": "", "_type": "Blank",
        "_updateType": "Rare",
        "_heap": ref("Heap", "SkinnedMeshRenderer"), "_hidenItem": ref("HiddenItem", "Transform"),
        "_clickable": ref("", "ClickableObject"), "_digParticle": ref("DigParticle", "ParticleSystem"),
        "_prizePoint": ref("PrizePoint", "Transform"), "_showelPoint": ref("ShovelPoint", "Transform"),
        "_shovelReturnPoint": ref("ShovelReturnPoint", "Transform"),
        "_shineParticle": ref("ShineParticle", "ParticleSystem"), "_collider": ref("", "BoxCollider"),
        "_defaultPrize": "PF_HeapPrize_PirateEyePatch"}}],
    children=[heap_view, hidden_item,
              particles("DigParticle", (0, 0.25, -0.1), SAND, count=24, size=(0.04, 0.08), speed=(1.0, 2.2),
                        lifetime=(0.4, 0.7), radius=0.2, gravity=1.0),
              particles("ShineParticle", (0, 0, 0), colour(1.0, 0.95, 0.55), count=0, loop=True, rate=8,
                        size=(0.04, 0.08), speed=(0.1, 0.3), lifetime=(0.5, 0.9), radius=0.15),
              obj("PrizePoint", (0.0, 0.55, -0.05)),
              # The shovel stands left of the middle, its blade (local +x) down in the sand.
              obj("ShovelPoint", (-0.2, 0.58, -0.15), rot=(0, 0, -55)),
              obj("ShovelReturnPoint", (0.95, 0.06, -0.25), rot=(0, 25, 0))])
write("PF_SandHeap", heap)
write("PF_HeapPrize_PirateEyePatch", obj("PF_HeapPrize_PirateEyePatch", scale=(0.2, 0.04, 0.15), comps=mesh(
    "Cylinder", colour(0.08, 0.08, 0.08)) + [box(), {"type": "Rigidbody", "fields": {"_mass": 0.2}},
    {"type": "CustomizationItem", "fields": {"_itemType": "PirateEyePatch", "_renderer": ref(""),
                                             "_rigidbody": ref("", "Rigidbody")}}]))

# --- the street: the box at the right end of the path (carried and thrown things move along the path, so
# it stands across it, beyond the places the cat walks to), the heap between the car and the flower pot,
# the brick on the path left of the box ---
GLASS_AT = (10.15, 0, 0.05)
HEAP_AT = (8.7, 0, 1.0)
BRICK_AT = (9.3, 0.1, 0.0)
place_prop("PF_Street_Location", placement("PF_GlassMoney", "GlassMoney", GLASS_AT))
place_prop("PF_Street_Location", placement("PF_SandHeap", "SandHeap", HEAP_AT))
place_spawn("PF_Street_Location", spawn_point("Brick_01", BRICK_AT, "street/brick_01", "Brick", rot=(0, 15, 0)))
