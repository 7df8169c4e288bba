# Writes the market's and the mall's props: the TV stand with its clips (content/videos/TVClip_*), the fruit
# area (shelf, security camera and its zone), the lockers, the egg stand with its prize, the fruit, their
# statable data, factories and inventory pictures, and the mall location's references to them (in its
# Props).
import math
from kit import carriable, colour, copy, mesh, obj, particles_with, place_prop, place_statable, placement, png, ref, states, v3, write

particles = particles_with(("count", "loop"), count=14, duration=0.5, max_particles=40, lifetime=(0.4, 0.8),
                    speed=(0.6, 1.6), size=(0.05, 0.1), radius=0.1, bursts_first=True)

# --- pictures: tiny PNG writer (RGB rows) ---
# --- the TV clips: three short loops of 12 frames, 64 x 36, drawn here ---
W, H, FRAMES = 64, 36, 12
def ball(frame):
    bx = 8 + frame * 4
    by = 26 - abs(math.sin(frame / FRAMES * math.pi * 2)) * 18
    def px(x, y):
        if (x - bx) ** 2 + (y - by) ** 2 < 25: return (240, 80, 40)
        return (40, 150, 60) if y > 30 else (120, 190, 240)
    return px
def fish(frame):
    fx = 60 - frame * 5
    def px(x, y):
        wave = 18 + 3 * math.sin((x + frame * 3) / 6)
        if abs(x - fx) < 7 and abs(y - wave) < 4 - abs(x - fx) / 3: return (250, 170, 30)
        if abs(x - fx - 8) < 3 and abs(y - wave) < 3: return (250, 140, 20)
        return (20, 60 + y * 3, 140 + y * 2)
    return px
def stripes(frame):
    def px(x, y):
        band = ((x + y + frame * 5) // 8) % 3
        return [(220, 60, 160), (250, 220, 60), (60, 200, 220)][band]
    return px
CLIPS = [("TVClip_Ball", ball), ("TVClip_Fish", fish), ("TVClip_Stripes", stripes)]
for key, draw in CLIPS:
    folder = "content/videos/" + key
    for f in range(FRAMES):
        png("%s/%04d.png" % (folder, f), W, H, draw(f), rgb=True)
write("TVClipsAssetsConfig", {"_clipsReferences": [key for key, _ in CLIPS]}, "configs", newline=False)

# --- the TV stand: a cabinet with three screens that share one picture, the cat's seat in front ---
BLACK = colour(0.08, 0.08, 0.1)
screens = []
for i, x in enumerate((-0.56, 0.0, 0.56)):
    screens.append(obj("Screen%d" % i, (x, 1.22, 0.0), children=[
        obj("Bezel", (0, 0, 0.03), (0.54, 0.42, 0.04), comps=mesh("Cube", BLACK)),
        obj("Picture", (0, 0, -0.001), (0.5, 0.38, 1), comps=mesh("Quad", colour(1, 1, 1)) + [
            {"type": "TvScreen", "fields": {"_screen": ref("Screens/Screen%d/Picture" % i, "MeshRenderer"),
                                            "_offSet": {"x": i / 3.0, "y": 0, "z": 1 / 3.0, "w": 1}}}])]))
tv_renderers = [ref("Cabinet", "MeshRenderer")] + [ref("Screens/Screen%d/Bezel" % i, "MeshRenderer") for i in range(3)]
tv = obj("PF_TVStand", layer="Interactable", comps=[
    {"type": "BoxCollider", "fields": {"_center": v3(0, 0.8, 0), "_size": v3(1.8, 1.6, 0.7), "_isTrigger": True}},
    {"type": "ClickableObject"},
    {"type": "MeshOutline", "enabled": False, "fields": {"_renderers": tv_renderers}},
    {"type": "InteractableOutline", "fields": {"_renderers": tv_renderers, "_outline": ref("", "MeshOutline")}},
    {"type": "AudioSource"},
    {"type": "TVStandController", "fields": {
        "_interactableOutline": ref("", "InteractableOutline"), "_activityType": "None",
        "_audioPlayer": ref("", "AudioSource"), "_noisePlayer": ref("NoisePlayer", "VideoPlayer"),
        "_videoPlayer": ref("ClipPlayer", "VideoPlayer"),
        "_screens": [ref("Screens/Screen%d/Picture" % i, "TvScreen") for i in range(3)],
        "_noiseTextureSize": {"x": 64, "y": 36}, "_videoTextureSize": {"x": 64, "y": 36},
        "_tvClipsAssetsConfig": "TVClipsAssetsConfig",
        "_cameraZoomPoint": ref("CameraZoomPoint", "Transform"), "_catPoint": ref("CatPoint", "Transform"),
        "_clickableObject": ref("", "ClickableObject"), "_itemToDisable": ["UI", "INPUT", "CAMERA"],
        "_visibilityChanger": ref("PropsChanger", "PropsVisibilityChanger")}}],
    children=[
        obj("Cabinet", (0, 0.45, 0.1), (1.7, 0.9, 0.55), comps=mesh("Cube", colour(0.45, 0.3, 0.2))),
        obj("Screens", children=screens),
        obj("NoisePlayer", comps=[{"type": "VideoPlayer", "fields": {"_isLooping": True}},
                                  {"type": "GeneratedVideoClip", "fields": {"_pattern": "Noise", "_width": 64, "_height": 36,
                                                                            "_frameCount": 8, "_frameRate": 12}}]),
        obj("ClipPlayer", comps=[{"type": "VideoPlayer", "fields": {"_isLooping": True}}]),
        obj("CameraZoomPoint", (0, 1.2, -3.6)),
        obj("CatPoint", (0, 0.0, -0.9)),
        # Around the market's props (the fruit area and the lockers to the left of the stand).
        obj("PropsChanger", (-3.5, 1.0, -0.3), comps=[{"type": "PropsVisibilityChanger", "fields": {"_boxSize": v3(8.5, 3, 4)}}]),
    ])
write("PF_TVStand", tv, newline=False)

# --- the fruit: statable world objects on a guarded layer ---
FRUIT = {"Carrot": ("Capsule", (0.09, 0.16, 0.09), colour(0.95, 0.5, 0.1)),
         "Pear": ("Sphere", (0.16, 0.2, 0.16), colour(0.7, 0.85, 0.25)),
         "Pepper": ("Capsule", (0.12, 0.14, 0.12), colour(0.85, 0.12, 0.1))}
def fruit(kind):
    meshname, scale, color = FRUIT[kind]
    return {"name": "PF_Fruit_" + kind, "layer": "Collectable", "components": [
        {"type": "BoxCollider", "fields": {"_size": v3(scale[0] * 1.2, scale[1] * 1.2, scale[2] * 1.2)}},
        {"type": "Rigidbody", "fields": {"_mass": 0.2}},
    ] + carriable(kind, ["Body"], statable_extra={"_edible": True}),  # the homeless man eats it
        "children": [obj("Body", scale=scale, comps=mesh(meshname, color)), {"name": "VFX"}]}
for kind in FRUIT:
    write("PF_Fruit_" + kind, fruit(kind))

# --- the fruit area: the shelf, the camera over it and the guarded zone ---
WOOD = colour(0.6, 0.45, 0.3)
GREY = colour(0.35, 0.36, 0.4)
slots = []
kinds = ["Carrot", "Pear", "Pepper", "Carrot", "Pear", "Pepper"]
for i, kind in enumerate(kinds):
    x = (-0.6, 0.0, 0.6)[i % 3]
    y = 0.72 if i < 3 else 1.27
    slots.append(obj("Slot%d" % i, (x, y, -0.05)))
area = obj("PF_MarketFruitArea", comps=[
    {"type": "FruitShelving", "fields": {
        "_shelvingItems": [{"Statable": "PF_Fruit_" + kind, "SpawnPoint": ref("Slots/Slot%d" % i, "Transform")}
                           for i, kind in enumerate(kinds)],
        "_cameraProps": ref("SecurityCamera", "CameraProps")}}],
    children=[
        obj("Shelf", children=[
            obj("LowBoard", (0, 0.6, 0), (2.0, 0.06, 0.5), comps=mesh("Cube", WOOD)),
            obj("HighBoard", (0, 1.15, 0), (2.0, 0.06, 0.5), comps=mesh("Cube", WOOD)),
            obj("Back", (0, 0.8, 0.24), (2.0, 1.6, 0.04), comps=mesh("Cube", WOOD)),
            obj("LegL", (-0.97, 0.8, 0), (0.06, 1.6, 0.5), comps=mesh("Cube", WOOD)),
            obj("LegR", (0.97, 0.8, 0), (0.06, 1.6, 0.5), comps=mesh("Cube", WOOD))]),
        obj("Slots", children=slots),
        obj("Zone", (0, 1.0, -0.05), comps=[{"type": "SecurityCameraZone", "fields": {"_size": v3(2.0, 1.2, 0.6)}}]),
        obj("SecurityCamera", (1.25, 2.5, 0.1), comps=[{"type": "CameraProps", "fields": {
            "_id": "market/security_camera_01", "_zone": ref("Zone", "SecurityCameraZone"),
            "_cameraModel": ref("SecurityCamera/Base/Head", "Transform"), "_cameraBase": ref("SecurityCamera/Base", "Transform"),
            "_collider": ref("SecurityCamera/Base/Head", "BoxCollider"),
            "_brokenParticles": [ref("SecurityCamera/Sparks", "ParticleSystem"), ref("SecurityCamera/Smoke", "ParticleSystem")],
            "_triggerDistance": 3.5, "_rotationRange": {"x": 140, "y": 220}, "_fullRotationDuration": 3.0,
            "_bubble": ref("SecurityCamera/Bubble", "Transform")}}],
            children=[
                obj("Mount", (0, 0.2, 0.1), (0.08, 0.4, 0.08), comps=mesh("Cube", GREY)),
                # The head hangs under the mount's pivot: the broken flip turns it over the mount.
                obj("Base", children=[
                    obj("Head", (0, -0.18, 0), rot=(0, 180, 0), comps=[{"type": "BoxCollider", "fields": {"_size": v3(0.8, 0.7, 0.8), "_isTrigger": True}}],
                        children=[
                            obj("Body", (0, 0, 0), (0.22, 0.2, 0.42), rot=(25, 0, 0), comps=mesh("Cube", colour(0.9, 0.9, 0.88))),
                            obj("Lens", (0, -0.09, 0.2), (0.12, 0.12, 0.06), rot=(25, 0, 0), comps=mesh("Cylinder", BLACK)),
                            obj("Light", (0.07, 0.02, 0.2), (0.03, 0.03, 0.03), comps=mesh("Sphere", colour(1, 0.1, 0.1)))])]),
                obj("Bubble", (-0.5, 0.45, -0.3), (0.45, 0.45, 0.05), children=[
                    obj("Cloud", comps=mesh("Sphere", colour(1, 1, 1))),
                    obj("Bar", (0, 0.12, -0.6), (0.12, 0.45, 0.5), comps=mesh("Cube", colour(0.9, 0.1, 0.1))),
                    obj("Dot", (0, -0.25, -0.6), (0.12, 0.12, 0.5), comps=mesh("Cube", colour(0.9, 0.1, 0.1)))]),
                particles("Sparks", (0, 0, -0.2), colour(1, 0.85, 0.3), 24),
                particles("Smoke", (0, 0.1, 0), colour(0.35, 0.35, 0.35), 14)])])
write("PF_MarketFruitArea", area, newline=False)

# --- a locker: the body, and the door on its hinge at the left edge ---
# The door's pose in the template matches its start state.
def locker(name, color, is_open):
    return obj(name, comps=[{"type": "MarketLockerProps", "fields": {
        "_doorRotationPoint": ref("Hinge", "Transform"), "_openAngle": 110, "_closeAngle": 0,
        "_clickHandler": ref("Hinge", "ClickableObject"), "_isOpen": is_open}}],
        children=[
            obj("Body", (0, 0.85, 0.02), (0.5, 1.7, 0.46), comps=mesh("Cube", color)),
            obj("Hinge", (-0.25, 0, -0.23), rot=(0, 110, 0) if is_open else None, comps=[
                {"type": "BoxCollider", "fields": {"_center": v3(0.25, 0.85, 0), "_size": v3(0.5, 1.7, 0.05)}},
                {"type": "ClickableObject"}], children=[
                obj("Door", (0.25, 0.85, 0), (0.48, 1.66, 0.03), comps=mesh("Cube", colour(color["r"] * 0.85, color["g"] * 0.85, color["b"] * 0.85))),
                obj("Handle", (0.42, 0.9, -0.03), (0.03, 0.15, 0.03), comps=mesh("Cube", GREY)),
                obj("Slits", (0.25, 1.5, -0.02), (0.3, 0.12, 0.01), comps=mesh("Cube", BLACK))])])
write("PF_MarketLocker", locker("PF_MarketLocker", colour(0.3, 0.45, 0.6), False), newline=False)
write("PF_MarketLockerOpen", locker("PF_MarketLockerOpen", colour(0.3, 0.45, 0.6), True), newline=False)

# --- the egg stand: a cradle on the stand's top, the egg model hidden until it is placed, the prize ---
GOLD = colour(0.95, 0.78, 0.2)
cradle = [ref("Cradle", "MeshRenderer"), ref("Cradle/Rim", "MeshRenderer")]
egg_stand = obj("PF_EggStand", layer="Interactable", comps=[
    # The stand box under it and the cradle: what lands on the stand rests at the cradle's height.
    {"type": "BoxCollider", "fields": {"_center": v3(0, -0.6, 0), "_size": v3(1.2, 1.6, 0.8)}},
    {"type": "MeshOutline", "enabled": False, "fields": {"_renderers": cradle}},
    {"type": "InteractableOutline", "fields": {"_renderers": cradle, "_outline": ref("", "MeshOutline")}},
    {"type": "EggStand", "fields": {
        "_interactableOutline": ref("", "InteractableOutline"), "_effectType": "Blank", "_id": "mall/egg_stand",
        "_type": "Blank", "_updateType": "Rare",
        "_eggTargetTransform": ref("EggPoint", "Transform"), "_eggOnStand": {"ref": "EggOnStand"},
        "_prizePrefab": "PF_EggStandPrize", "_prizeSpawnPoint": ref("PrizePoint", "Transform"),
        "_eggSetupParticleSystem": ref("LandingVFX", "ParticleSystem")}}],
    children=[
        obj("Cradle", (0, 0.04, 0), (0.45, 0.06, 0.45), comps=mesh("Cylinder", colour(0.55, 0.2, 0.25)), children=[
            obj("Rim", (0, 1.2, 0), (0.8, 1.5, 0.8), comps=mesh("Cylinder", colour(0.75, 0.3, 0.35)))]),
        obj("EggPoint", (0, 0.22, 0)),
        obj("EggOnStand", (0, 0.22, 0), (0.2, 0.27, 0.2), comps=mesh("Sphere", GOLD), active=False),
        obj("PrizePoint", (0, 0.55, -0.35)),
        particles("LandingVFX", (0, 0.25, 0), GOLD, 24)])
write("PF_EggStand", egg_stand, newline=False)
# The stand's one prize: the police boots (locked until found).
write("PF_EggStandPrize", {"name": "PF_EggStandPrize", "scale": v3(0.3, 0.22, 0.36), "components": mesh("Cube", colour(0.1, 0.12, 0.2)) + [
    {"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"_mass": 0.3}},
    {"type": "CustomizationItem", "fields": {"_itemType": "PoliceBoots", "_renderer": {"ref": ""},
                                             "_rigidbody": ref("", "Rigidbody")}}]}, newline=False)

# --- statable data, factories and inventory pictures of the fruit ---
for kind, (_, _, color) in FRUIT.items():
    place_statable(kind, "PF_Fruit_" + kind, states(color), "item" + kind)
    copy("content/pictures/food%s.png" % kind, "content/pictures/item%s.png" % kind)

# --- the mall: the market's props and the egg stand ---
for entry in [
    placement("PF_TVStand", "TVStand", (-2.6, 0, 1.5)),
    placement("PF_MarketFruitArea", "FruitArea", (-5.6, 0, 1.75)),
    placement("PF_MarketLocker", "Locker_01", (-8.6, 0, 1.85)),
    placement("PF_MarketLocker", "Locker_02", (-8.08, 0, 1.85)),
    placement("PF_MarketLockerOpen", "Locker_03", (-7.56, 0, 1.85)),
    placement("PF_EggStand", "EggStandProp", (8.5, 1.4, 1.6)),
]:
    place_prop("PF_Mall_Location", entry)
