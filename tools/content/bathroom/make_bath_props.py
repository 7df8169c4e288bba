# Writes the bathroom's toilets, cabins, locked cabin, urinal, trash can, exit door (to the mall), the cat's places on them,
# their props, prizes and animators
# (content/templates/PF_*.json, content/animators/*.json), and places their restore hours, statable data and
# the bathroom location's references to them.
from kit import colour, mesh, obj, outline, particles_with, place, place_prop, placement, ref, states, v3, write

def clickable(size, center=(0, 0, 0)):
    return [{"type": "BoxCollider", "fields": {"_size": v3(*size), "_center": v3(*center)}}, {"type": "ClickableObject"}]
particles = particles_with(("count", "loop"), count=14, duration=0.5, max_particles=40, lifetime=(0.4, 0.7),
                    speed=(0.6, 1.4), size=(0.05, 0.09), radius=0.08, bursts_first=True)
def emitter(kind, path, fields):
    f = {"_interactableOutline": ref(path, "InteractableOutline"), "_effectType": "Dirt", "_id": "", "_type": kind,
         "_updateType": "Rare"}
    f.update(fields)
    return f

WHITE = colour(0.95, 0.95, 0.97)
CHROME = colour(0.7, 0.72, 0.75)

# --- the cat's places: the zone items, and points given in world offsets under a scaled object ---
ZONE_DISABLE = ["UI", "INPUT", "CAMERA"]
ZONE_ENABLE = ["PROPERTY"]
CAMERA_OFFSET = (0, 1.6, -5.5)  # the zoomed camera, from the cat's point
def local(offset, scale):
    return tuple(o / k for o, k in zip(offset, scale))
def place_points(stand, scale, stand_name):
    # `stand`: the cat's point from the object's origin, in world units.
    camera = tuple(a + b for a, b in zip(stand, CAMERA_OFFSET))
    return [obj(stand_name, local(stand, scale)), obj("CameraPoint", local(camera, scale))]
TOILET_SCALE = (0.6, 0.7, 0.7)
TOILET_SEAT = (0, 0.2, -0.12)  # the cat on the bowl, its back to the tank
def toilet_place(p, fields):
    pre = p + "/" if p else ""
    f = {"_activityType": "None", "_interactableOutline": ref(p, "InteractableOutline"), "_collider": ref(p, "BoxCollider"),
         "_sitPositionTransform": ref(pre + "SitPoint", "Transform"), "_cameraPoint": ref(pre + "CameraPoint", "Transform"),
         "_isSkibidiToilet": False, "_itemToDisable": ZONE_DISABLE, "_itemToEnable": ZONE_ENABLE}
    f.update(fields)
    return {"type": "ToiletCatInteractableObject", "fields": f}

# --- the toilet: bowl (the emitter), tank with its flush handle, lid hinged at the bowl's front ---
def toilet_object(name, component, extra_fields, extra_children=(), prefix="", place=None):
    p = prefix
    pre = p + "/" if p else ""
    comps = mesh("Cube", WHITE) + [{"type": "BoxCollider"}] + outline([p], p) + [
        {"type": component, "fields": emitter("Toilet", p, dict({
            "_flushButton": ref(pre + "Tank/Flush", "ClickableObject"),
            "_lid": ref(pre + "Lid", "ClickableObject")}, **extra_fields))}]
    comps.append(toilet_place(p, dict({"_availableClickableObjects": [
        ref(pre + "Tank/Flush", "ClickableObject"), ref(pre + "Lid", "ClickableObject")]}, **(place or {}))))
    children = [
        obj("Tank", (0, 0.75, 0.45), (1.0, 0.9, 0.35), comps=mesh("Cube", WHITE), children=[
            obj("Flush", (0.35, 0.42, -0.6), (0.25, 0.08, 0.3), comps=mesh("Cube", CHROME) + clickable((1, 1, 1)))]),
        obj("Lid", (0, 0.52, -0.48), rot=(85, 0, 0), comps=clickable((0.95, 0.9, 0.06), (0, 0.45, 0)), children=[
            obj("View", (0, 0.45, 0), (0.95, 0.9, 0.06), comps=mesh("Cube", colour(0.9, 0.9, 0.95)))]),
    ] + place_points(TOILET_SEAT, TOILET_SCALE, "SitPoint") + list(extra_children)
    return obj(name, scale=TOILET_SCALE, comps=comps, children=children, layer="Interactable")

toilet = toilet_object("PF_Toilet", "Toilet", {"_id": "bathroom/toilet_01"})
toilet["position"] = v3(0, 0.35, 0)
write("PF_Toilet", toilet, newline=False)

broken = toilet_object("PF_BrokenToilet", "BrokenToilet", {
    "_prizeInstantiatePoint": ref("PrizePoint", "Transform"), "_plungerPoint": ref("PlungerPoint", "Transform"),
    "_finishPlungerPoint": ref("FinishPlungerPoint", "Transform"), "_prizePrefab": "PF_BathPrize_PirateHat",
    "_brokenDetails": [{"ref": "Crack"}, {"ref": "Puddle"}],
    "_meshesToChange": [{"_filter": ref("", "MeshFilter"), "_meshBroken": "Cube", "_meshNormal": "Cube"}],
    "_breakVFX": ref("BreakVFX", "ParticleSystem"), "_fixVFX": ref("FixVFX", "ParticleSystem"),
    "_waterSplashFX": ref("SplashVFX", "ParticleSystem"), "_isBroken": True, "_id": "bathroom/broken_toilet", "_forceTrashJump": 9,
    "_effectType": "Dirt"}, place={"_brokenToilet": ref("", "BrokenToilet")}, extra_children=[
    obj("Crack", (0, 0.51, -0.2), (0.8, 0.02, 0.5), comps=mesh("Cube", colour(0.35, 0.25, 0.15))),
    obj("Puddle", (0, -0.49, -0.8), (1.4, 0.02, 0.6), comps=mesh("Cube", colour(0.45, 0.35, 0.2))),
    obj("PrizePoint", (0, 1.0, -0.8), rot=(-30, 180, 0)),
    obj("PlungerPoint", (0, 1.1, -0.1)),
    obj("FinishPlungerPoint", (1.3, 0.1, -0.6)),
    particles("BreakVFX", (0, 0.6, 0), colour(0.45, 0.35, 0.2)),
    particles("FixVFX", (0, 0.6, 0), colour(0.6, 0.85, 1.0), 20),
    particles("SplashVFX", (0, 0.6, 0), colour(0.5, 0.7, 1.0)),
])
broken["position"] = v3(0, 0.35, 0)
broken["components"][1]["fields"]["_color"] = colour(0.8, 0.78, 0.7)
write("PF_BrokenToilet", broken, newline=False)

# --- props: the plunger and the toilet roll ---
def prop(name, kind, meshname, scale, color, trash=False, mass=0.4):
    return {"name": name, "layer": "Dragable", "scale": v3(*scale), "components": mesh(meshname, color) + [
        {"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"_mass": mass}},
        {"type": "Crate", "fields": {"_objectType": kind, "_objectUpdateType": "Rare", "_trash": trash,
                                     "_vfxParent": ref("VFX", "Transform"), "_objectCollider": ref("", "BoxCollider")}},
        {"type": "InteractableFinder", "fields": {"_sphereRadius": 0.3}},
        {"type": "PhysicalProps", "fields": {"_rigidbody": ref("", "Rigidbody"), "_colliders": [ref("", "BoxCollider")]}},
        {"type": "PropsViewContainer", "fields": {"_renderers": [ref("", "MeshRenderer")], "_particles": [],
                                                  "_statableObject": ref("", "Crate")}}],
        "children": [{"name": "VFX"}]}
write("PF_ToiletPlunger", prop("PF_ToiletPlunger", "ToiletPlunger", "Cylinder", (0.18, 0.35, 0.18), colour(0.75, 0.15, 0.12)), newline=False)
write("PF_ToiletPaper", prop("PF_ToiletPaper", "ToiletPaper", "Cylinder", (0.22, 0.12, 0.22), colour(0.98, 0.98, 0.96), trash=True, mass=0.2), newline=False)

# --- prizes ---
for name, kind, meshname, color in [("PF_BathPrize_PirateHat", "PirateHat", "Cylinder", colour(0.15, 0.15, 0.15)),
                                    ("PF_BathPrize_HippieGlasses", "HippieGlasses", "Cube", colour(0.1, 0.1, 0.12)),
                                    ("PF_BathPrize_Panama", "Panama", "Sphere", colour(0.95, 0.9, 0.6))]:
    write(name, {"name": name, "scale": v3(0.3, 0.2, 0.3), "components": mesh(meshname, color) + [
        {"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"_mass": 0.3}},
        {"type": "CustomizationItem", "fields": {"_itemType": kind, "_renderer": {"ref": ""},
                                                 "_rigidbody": ref("", "Rigidbody")}}]}, newline=False)

# --- animators of the man and of the head ---
def clip(name, length, loop, curves):
    return {"name": name, "length": length, "loop": loop,
            "curves": [{"path": p, "property": prop, "keys": keys} for p, prop, keys in curves]}
write("ManInCabinAnimator", {"name": "ManInCabinAnimator",
    "parameters": [{"name": "Pleased", "type": "Trigger"}, {"name": "Rage", "type": "Trigger"}],
    "clips": [clip("ManIdle", 2, True, [("Head", "localPosition.y", [[0, 0.55], [1, 0.57], [2, 0.55]])]),
              clip("ManPleased", 1.7, False, [("Head", "localEulerAngles.z", [[0, 0], [0.4, 12], [0.8, -12], [1.2, 12], [1.7, 0]])]),
              clip("ManRage", 1.46, False, [("Head", "localPosition.z", [[0, 0], [0.2, -0.25], [1.2, -0.25], [1.46, 0]]),
                                             ("Head", "localEulerAngles.x", [[0, 0], [0.3, 10], [0.6, -10], [0.9, 10], [1.46, 0]])])],
    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "ManIdle", "transitions": []},
        {"name": "Pleased", "clip": "ManPleased", "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1, "conditions": []}]},
        {"name": "Rage", "clip": "ManRage", "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1, "conditions": []}]}],
        "anyState": [{"to": "Pleased", "conditions": [{"parameter": "Pleased", "mode": "If"}], "canTransitionToSelf": False},
                     {"to": "Rage", "conditions": [{"parameter": "Rage", "mode": "If"}], "canTransitionToSelf": False}]}]},
    "animators", newline=False)
write("ToiletHeadAnimator", {"name": "ToiletHeadAnimator", "parameters": [],
    "clips": [clip("HeadIdle", 1, True, []),
              clip("HeadSpawn", 0.6, True, [("", "localEulerAngles.z", [[0, 0], [0.15, 15], [0.45, -15], [0.6, 0]])]),
              clip("HeadDeath", 0.8, False, [("", "localEulerAngles.y", [[0, 0], [0.8, 720]])])],
    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "HeadIdle", "transitions": []},
        {"name": "Spawn", "clip": "HeadSpawn", "transitions": []},
        {"name": "Death", "clip": "HeadDeath", "transitions": []}], "anyState": []}]}, "animators", newline=False)

# --- the man ---
write("PF_ManInCabin", obj("PF_ManInCabin", comps=[{"type": "ManInCabin", "fields": {
    "_bubble": ref("Bubble", "Transform"), "_animator": ref("", "Animator")}},
    {"type": "Animator", "fields": {"_controller": "ManInCabinAnimator"}}], children=[
    obj("Body", (0, 0.1, 0), (0.55, 0.7, 0.4), comps=mesh("Cube", colour(0.25, 0.35, 0.6))),
    obj("Head", (0, 0.55, 0), (0.35, 0.35, 0.35), comps=mesh("Sphere", colour(0.95, 0.75, 0.6))),
    obj("Bubble", (0.55, 1.0, -0.3), (1, 1, 1), children=[
        obj("Cloud", scale=(0.5, 0.35, 0.05), comps=mesh("Sphere", WHITE)),
        obj("Roll", (0, 0, -0.04), (0.15, 0.1, 0.02), comps=mesh("Cube", colour(0.85, 0.85, 0.8)))])]), newline=False)

# --- a cabin: two doors closed at (0, ±90, 0), its toilet, the man's place and the paper point ---
def door(name, x, rot_y, color, direction):
    # The leaf lies along the pivot's local z: turned ±90 about y it closes the cabin's front.
    return obj(name, (x, 0.05, 0), rot=(0, rot_y, 0), comps=clickable((0.06, 2.1, 0.74), (0, 1.05, 0.37)),
               children=[obj("Leaf", (0, 1.05, 0.37), (0.05, 2.1, 0.74), comps=mesh("Cube", color))])
def cabin_toilet(prefix):
    t = toilet_object("Toilet", "Toilet", {}, prefix=prefix + "Toilet", place={"_toiletCabin": ref("", "Cabin")})
    t["position"] = v3(0, 0.35, 0.45)
    return t
BLUE = colour(0.55, 0.65, 0.78)
# The cabin takes a roll let go over the upper half of its doors: its collider stands just behind the closed
# leaves (so a tap meets the doors first) and above the line of sight to the toilet (so a tap meets the
# toilet when the doors are open).
cabin = obj("PF_ToiletCabin", layer="Interactable", comps=[
    {"type": "BoxCollider", "fields": {"_size": v3(1.4, 0.75, 0.06), "_center": v3(0, 1.775, 0.07)}}] + [
    {"type": "MeshOutline", "enabled": False, "fields": {"_renderers": [ref("LeftDoor/Leaf", "MeshRenderer"), ref("RightDoor/Leaf", "MeshRenderer")]}},
    {"type": "InteractableOutline", "fields": {"_renderers": [ref("LeftDoor/Leaf", "MeshRenderer"), ref("RightDoor/Leaf", "MeshRenderer")], "_outline": ref("", "MeshOutline")}},
    {"type": "Cabin", "fields": {"_interactableOutline": ref("", "InteractableOutline"), "_effectType": "Blank",
        "_id": "", "_type": "Blank", "_updateType": "Rare", "_manPrefab": "PF_ManInCabin",
        "_prizePrefab": "PF_BathPrize_HippieGlasses", "_manSpawnPoint": ref("ManPoint", "Transform"),
        "_toiletPaperPoint": ref("PaperPoint", "Transform"), "_leftDoor": ref("LeftDoor", "ClickableObject"),
        "_rightDoor": ref("RightDoor", "ClickableObject"), "_toilet": ref("Toilet", "Toilet"), "_manCanBeInCabin": True}}],
    children=[
        obj("Back", (0, 1.2, 0.9), (1.5, 2.4, 0.05), comps=mesh("Cube", BLUE)),
        obj("Top", (0, 2.3, 0.45), (1.5, 0.05, 0.9), comps=mesh("Cube", BLUE)),
        door("LeftDoor", -0.74, 90, BLUE, 1), door("RightDoor", 0.74, -90, BLUE, -1),
        cabin_toilet(""), obj("ManPoint", (0, 0.55, 0.5)), obj("PaperPoint", (0, 1.0, -0.35))])
# The inner toilet's references are paths of the cabin template.
write("PF_ToiletCabin", cabin, newline=False)

# --- the locked cabin ---
wheels = []
for i in range(4):
    path = "Lock/Wheel%d" % i
    wheels.append(obj("Wheel%d" % i, (-0.18 + 0.12 * i, 0, 0), comps=[
        {"type": "MeshFilter", "fields": {"_mesh": "Cube"}},
        {"type": "MeshRenderer", "fields": {"_color": colour(0.85, 0.7, 0.2) if i % 2 == 0 else colour(0.75, 0.6, 0.15)}},
        {"type": "BoxCollider", "fields": {"_size": v3(1, 1, 1)}}, {"type": "ClickableObject"},
        {"type": "LockerButton", "fields": {"_clickable": ref(path, "ClickableObject"), "_initialNumber": 0,
            "_angles": [{"Number": n, "Angle": 36 * n} for n in range(10)]}}],
        scale=(0.1, 0.16, 0.16), children=[obj("Mark", (0, 0.45, -0.2), (1.05, 0.1, 0.3), comps=mesh("Cube", colour(0.2, 0.1, 0.05)))]))
RED = colour(0.7, 0.25, 0.25)
def lc_door(name, x, direction):
    return obj(name, (x, 0.05, 0), comps=clickable((0.74, 2.1, 0.06), (direction * 0.37, 1.05, 0)),
               children=[obj("Leaf", (direction * 0.37, 1.05, 0), (0.74, 2.1, 0.05), comps=mesh("Cube", RED))])
locked = obj("PF_LockedCabin", comps=[{"type": "ToiletHeadCabin", "fields": {
    "_itemToDisable": ["UI", "INPUT", "CAMERA"], "_trigger": ref("LockTrigger", "ClickableObject"),
    "_doors": ref("Doors", "ToiletHeadCabinDoors"), "_skibidiToilet": {"ref": "SkibidiToilet"},
    "_defaulToilet": {"ref": "DefaultToilet"},
    "_availableClickableObjects": [ref("SkibidiToilet/Flush", "ClickableObject")],
    "_defaultPosition": ref("DefaultCameraPoint", "Transform"), "_locker": ref("Lock", "CabinLocker"),
    "_hideLockerParticle": ref("HideVFX", "ParticleSystem"), "_cameraLockPosition": ref("LockCameraPoint", "Transform"),
    "_head": ref("SkibidiToilet/Head", "ToiletHead"), "_killTrigger": ref("SkibidiToilet/Flush", "ClickableObject"),
    "_killParticle": ref("SkibidiToilet/FlushVFX", "ParticleSystem"), "_cameraHeadPosition": ref("HeadCameraPoint", "Transform"),
    "_prizeController": ref("Prize", "ToiletPrizeController")}}], children=[
    obj("Back", (0, 1.2, 0.9), (1.5, 2.4, 0.05), comps=mesh("Cube", RED)),
    obj("Top", (0, 2.3, 0.45), (1.5, 0.05, 0.9), comps=mesh("Cube", RED)),
    obj("Doors", comps=[{"type": "ToiletHeadCabinDoors", "fields": {
        "_leftDoor": ref("Doors/LeftDoor", "ClickableObject"), "_rightDoor": ref("Doors/RightDoor", "ClickableObject")}}],
        children=[lc_door("LeftDoor", -0.74, 1), lc_door("RightDoor", 0.74, -1)]),
    # The trigger is its own object: the cabin hides it while the lock view is open.
    obj("LockTrigger", (0.45, 1.15, -0.2), comps=clickable((0.9, 0.7, 0.05))),
    obj("Lock", (0.45, 1.15, -0.12), comps=[{"type": "CabinLocker", "fields": {
        "lockerButtons": [ref("Lock/Wheel%d" % i, "LockerButton") for i in range(4)]}}],
        children=[obj("Plate", scale=(0.56, 0.3, 0.04), comps=mesh("Cube", colour(0.3, 0.3, 0.32)))] +
        [dict(w, position=v3(w["position"]["x"], 0, -0.06)) for w in wheels]),
    particles("HideVFX", (0.45, 1.15, -0.25), colour(0.85, 0.7, 0.2), 20),
    obj("SkibidiToilet", (0, 0.35, 0.45), children=[
        obj("Bowl", scale=(0.6, 0.7, 0.7), comps=mesh("Cube", colour(0.95, 0.92, 0.6))),
        obj("Tank", (0, 0.55, 0.3), (0.6, 0.65, 0.25), comps=mesh("Cube", colour(0.95, 0.92, 0.6))),
        obj("Flush", (0.4, 0.25, -0.2), (0.15, 0.3, 0.15), comps=mesh("Cube", CHROME) + clickable((1, 1, 1))),
        obj("Head", (0, 0.5, -0.05), (0.00001, 0.00001, 0.00001), comps=[
            {"type": "ToiletHead", "fields": {"_animator": ref("SkibidiToilet/Head", "Animator")}},
            {"type": "Animator", "fields": {"_controller": "ToiletHeadAnimator"}}], children=[
            obj("Face", (0, 0.25, 0), (0.45, 0.5, 0.45), comps=mesh("Sphere", colour(0.95, 0.78, 0.62))),
            obj("EyeL", (-0.1, 0.33, -0.2), (0.08, 0.08, 0.05), comps=mesh("Sphere", colour(0.1, 0.1, 0.1))),
            obj("EyeR", (0.1, 0.33, -0.2), (0.08, 0.08, 0.05), comps=mesh("Sphere", colour(0.1, 0.1, 0.1))),
            obj("Mouth", (0, 0.15, -0.21), (0.2, 0.06, 0.04), comps=mesh("Cube", colour(0.6, 0.1, 0.1)))]),
        particles("FlushVFX", (0, 0.4, 0), colour(0.5, 0.7, 1.0), 24)]),
    obj("DefaultToilet", (0, 0.35, 0.45), TOILET_SCALE, layer="Interactable", active=False,
        comps=mesh("Cube", WHITE) + [{"type": "BoxCollider"}] + outline(["DefaultToilet"], "DefaultToilet") + [toilet_place("DefaultToilet", {
            "_isSkibidiToilet": True, "_skibidiToilet": ref("", "ToiletHeadCabin"),
            "_toiletHeadDoors": ref("Doors", "ToiletHeadCabinDoors"), "_availableClickableObjects": []})],
        children=place_points(TOILET_SEAT, TOILET_SCALE, "SitPoint")),
    obj("Prize", comps=[{"type": "ToiletPrizeController", "fields": {
        "_itemSpawnPoint": ref("Prize/SpawnPoint", "Transform"), "_flightPointp": ref("Prize/HoverPoint", "Transform"),
        "_prizePrefab": "PF_BathPrize_Panama", "_prizeParticle": ref("Prize/Shine", "ParticleSystem")}}], children=[
        obj("SpawnPoint", (0, 0.8, 0.4)), obj("HoverPoint", (0, 1.6, -0.4)),
        particles("Shine", (0, 1.6, -0.4), colour(1, 0.95, 0.5), 10, loop=True)]),
    obj("DefaultCameraPoint", (0, 2.5, -8.9)),
    obj("LockCameraPoint", (0.45, 1.15, -2.6)),
    obj("HeadCameraPoint", (0, 1.4, -3.2), rot=(8, 0, 0)),
])
write("PF_LockedCabin", locked, newline=False)

# --- the urinal and the trash can ---
URINAL_SCALE = (0.5, 0.7, 0.3)
URINAL_STAND = (0, -0.9, -0.45)  # on the floor in front of the bowl
write("PF_Urinal", obj("PF_Urinal", scale=URINAL_SCALE, layer="Interactable",
    comps=mesh("Cube", WHITE) + [{"type": "BoxCollider"}] + outline([""]) + [{"type": "Urinal", "fields": emitter("Urinal", "", {
        "_flushButton": ref("Flush", "ClickableObject"), "_renderer": ref("Spot", "MeshRenderer"),
        "_id": "bathroom/urinal_01"})},
        {"type": "UrinalCatInteractableObject", "fields": {"_activityType": "None",
            "_interactableOutline": ref("", "InteractableOutline"), "_collider": ref("", "BoxCollider"),
            "_stayPositionTransform": ref("StayPoint", "Transform"), "_urinal": ref("", "Urinal"),
            "_cameraPoint": ref("CameraPoint", "Transform"), "_itemToDisable": ZONE_DISABLE, "_itemToEnable": ZONE_ENABLE}}],
    children=[obj("Flush", (0, 0.75, -0.3), (0.3, 0.12, 0.4), comps=mesh("Cube", CHROME) + clickable((1, 1, 1))),
              obj("Spot", (0, -1.27, -1.6), (1.6, 0.02, 2.0), comps=mesh("Cube", colour(0.95, 0.85, 0.2, 1)))] +
             place_points(URINAL_STAND, URINAL_SCALE, "StayPoint")), newline=False)

# --- the exit door to the mall: a tap asks, a drop takes the cat through at once; two leaves swing open ---
DOOR_BROWN = colour(0.36, 0.28, 0.224)
LEAVES = ["LeafFirst/View", "LeafSecond/View", "LeafFirst/Handle", "LeafSecond/Handle"]
write("PF_BathExitDoor", obj("PF_BathExitDoor", layer="Interactable", comps=[
    # Over the drawn leaves only: a box reaching into the room would take taps and drops meant for what
    # stands in front of the door. A cat dragged in front of it still finds it (its finder casts away
    # from the camera).
    {"type": "BoxCollider", "fields": {"_size": v3(1.1, 2.2, 0.1), "_center": v3(0, 0, -0.05)}},
    {"type": "ClickableObject"},
    {"type": "MeshOutline", "enabled": False, "fields": {"_renderers": [ref(p, "MeshRenderer") for p in LEAVES]}},
    {"type": "InteractableOutline", "fields": {"_renderers": [ref(p, "MeshRenderer") for p in LEAVES], "_outline": ref("", "MeshOutline")}},
    {"type": "DoorRotationComponent", "fields": {"_doorFirst": ref("LeafFirst", "Transform"), "_doorSecond": ref("LeafSecond", "Transform"),
                                                 "_rotationAngle": 80, "_rotationSpeed": 0.4}},
    {"type": "Door", "fields": {"_clickable": ref("", "ClickableObject"), "_location": "MALL",
                                "_doorAnimation": ref("", "DoorRotationComponent"), "_outline": ref("", "InteractableOutline")}},
    {"type": "DoorInteractableObject", "fields": {"_activityType": "None", "_interactableOutline": ref("", "InteractableOutline"),
                                                  "_door": ref("", "Door")}}],
    children=[obj("LeafFirst", (-0.55, 0, 0), children=[
                  obj("View", (0.275, 0, 0), (0.55, 2.2, 0.04), comps=mesh("Cube", DOOR_BROWN)),
                  obj("Handle", (0.45, 0, -0.05), (0.05, 0.12, 0.05), comps=mesh("Cube", CHROME))]),
              obj("LeafSecond", (0.55, 0, 0), children=[
                  obj("View", (-0.275, 0, 0), (0.55, 2.2, 0.04), comps=mesh("Cube", colour(0.4, 0.31, 0.25))),
                  obj("Handle", (-0.45, 0, -0.05), (0.05, 0.12, 0.05), comps=mesh("Cube", CHROME))])]), newline=False)
write("PF_TrashCan", obj("PF_TrashCan", scale=(0.45, 0.55, 0.45), layer="Interactable",
    comps=mesh("Cylinder", colour(0.3, 0.45, 0.35)) + [{"type": "BoxCollider"}] + outline([""]) + [
        {"type": "TrashCan", "fields": {"_interactableOutline": ref("", "InteractableOutline"), "_effectType": "Blank",
            "_id": "", "_type": "Blank", "_updateType": "Rare", "_destroyGarbageFX": ref("Puff", "ParticleSystem")}}],
    children=[particles("Puff", (0, 1.1, 0), colour(0.6, 0.6, 0.55), 18)]), newline=False)

# --- the restore hours: the clean periods of toilets and the urinal, and the rolls' return ---
for kind, h in (("Toilet", 2), ("Urinal", 2), ("ToiletPaper", 6)):
    place("ObjectsUpdateConfig", kind, {"objectType": kind, "UpdateTime": h}, "configs")

# --- the statable data of the plunger and the roll ---
for kind, template, blank, burning in (("ToiletPaper", "PF_ToiletPaper", colour(0.98, 0.98, 0.96), True),
                                       ("ToiletPlunger", "PF_ToiletPlunger", colour(0.75, 0.15, 0.12), False)):
    place("StatableObjectSet", kind, {"ObjectType": kind, "Object": template, "StatesSettings": states(blank, burning=burning)}, "configs")

# --- the bathroom location: its installer and the props ---
BATHROOM = "PF_Bathroom_Location"
place(BATHROOM, "BathInstaller", {"type": "BathInstaller"})
# The bathroom's configuration asset; nothing reads it (the toilet service keeps its own chance).
write("BathConfig", {"_toiletDirtyChance": 0.5}, "configs")
for entry in [
    placement("PF_Toilet", "Toilet_01", (-3.5, 0.35, 1.7), {"Toilet": {"_id": "bathroom/toilet_01"}}),
    placement("PF_BrokenToilet", "BrokenToilet", (-4.12, 0.35, 1.7), {"BrokenToilet": {"_id": "bathroom/broken_toilet"}}),
    placement("PF_ToiletPlunger", "Plunger_01", (-2.2, 0.2, 0.3), {"Crate": {"_id": "bathroom/plunger_01"}}),
    placement("PF_Urinal", "Urinal_01", (0.5, 0.9, 2.3)),
    placement("PF_TrashCan", "TrashCan_01", (-2.45, 0.28, 2.0)),
    placement("PF_ToiletCabin", "Cabin_01", (2.0, 0, 1.4), {"Toilet:Toilet": {"_id": "bathroom/cabin_toilet_01"}}),
    placement("PF_ToiletCabin", "Cabin_02", (3.6, 0, 1.4), {"Toilet:Toilet": {"_id": "bathroom/cabin_toilet_02"}}),
    placement("PF_LockedCabin", "LockedCabin", (-6.3, 0, 1.4)),
    placement("PF_BathExitDoor", "ExitDoor", (-5.0, 1.1, 2.38)),
]:
    place_prop(BATHROOM, entry)
