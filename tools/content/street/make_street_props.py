# Writes the street's shopping cart, bottle, car with its trunk, shovel and trash container
# (content/templates/PF_*.json), the trash container's lid animator, the shovel's repository entries, its
# picture and view entry, and places them in the street.
from kit import colour, mesh, obj, outline, particles_with, place_prop, place_spawn, place_statable, placement, png, ref, spawn_point, states, v3, write

def box(size, center=(0, 0, 0), trigger=False):
    f = {"_size": v3(*size), "_center": v3(*center)}
    if trigger: f["_isTrigger"] = True
    return {"type": "BoxCollider", "fields": f}
def solid(name, pos, size, color, layer=None):
    return obj(name, pos, size, comps=mesh("Cube", color) + [{"type": "BoxCollider"}], layer=layer)
particles = particles_with(("count", "loop", "size", "speed", "lifetime"), count=14, size=(0.05, 0.09), speed=(0.6, 1.4),
                    lifetime=(0.4, 0.7), duration=0.5, max_particles=60, radius=0.1, bursts_first=True)
def emitter(kind, effect, fields):
    f = {"_interactableOutline": ref("", "InteractableOutline"), "_effectType": effect, "_id": "", "_type": kind,
         "_updateType": "Rare"}
    f.update(fields)
    return f

METAL = colour(0.3, 0.32, 0.36)
DARK = colour(0.15, 0.15, 0.17)

# --- the shopping cart: a kinematic body whose trigger box is the tap target and the drop target, a basket
# of solid walls, a tilting part and four wheels ---
basket_walls = [
    solid("Floor", (0, 0.45, 0), (0.9, 0.04, 0.6), METAL),
    solid("WallFront", (0, 0.6, -0.3), (0.9, 0.3, 0.03), METAL),
    solid("WallBack", (0, 0.7, 0.3), (0.9, 0.5, 0.03), METAL),
    solid("WallLeft", (-0.45, 0.7, 0), (0.03, 0.5, 0.6), METAL),
    solid("WallRight", (0.45, 0.7, 0), (0.03, 0.5, 0.6), METAL),
    obj("Handle", (-0.55, 0.98, 0), (0.05, 0.05, 0.6), comps=mesh("Cube", colour(0.8, 0.2, 0.2))),
]
wheels = [obj("Wheel_%d" % i, (x, 0.1, z), (0.14, 0.05, 0.14), rot=(90, 0, 0), comps=mesh("Cylinder", DARK))
          for i, (x, z) in enumerate([(-0.35, -0.25), (0.35, -0.25), (-0.35, 0.25), (0.35, 0.25)])]
cart = obj("PF_ShoppingCart", layer="Interactable", comps=[
    box((1.0, 0.75, 0.7), (0, 0.72, 0), trigger=True),
    {"type": "Rigidbody", "fields": {"_isKinematic": True, "_useGravity": False, "_mass": 20}},
    {"type": "ClickableObject"},
] + outline(["Body/Floor", "Body/WallFront", "Body/WallBack"]) + [
    {"type": "Cart", "fields": emitter("Cart", "Blank", {
        "_clickable": ref("", "ClickableObject"), "_flyPoint": ref("FlyPoint", "Transform"),
        "_insideCartPoint": ref("InsidePoint", "Transform"),
        "_wheelsY": [ref("Wheels/Wheel_%d" % i, "Transform") for i in range(4)],
        "_rotateTransform": ref("Body", "Transform"), "_poofParticles": ref("Poof", "ParticleSystem"),
        "_fartParticles": ref("Fart", "ParticleSystem"), "_windParticles": ref("Wind", "ParticleSystem")})},
    # The cat's place: a drop into the cart starts the ride that the interaction screen's arrows push.
    {"type": "CartCatInteractableObject", "fields": {
        "_activityType": "None", "_interactableOutline": ref("", "InteractableOutline"),
        "_catInsidePositionTransform": ref("CatInsidePoint", "Transform"), "_cartFloorPoint": ref("CartFloorPoint", "Transform"),
        "_cart": ref("", "Cart"), "_availableClickableObjects": [ref("", "ClickableObject")],
        "_itemToDisable": ["UI", "INPUT", "CAMERA"], "_itemToEnable": ["PROPERTY", "CART_CONTROLS"]}}],
    children=[
        obj("Body", children=basket_walls + [
            obj("Frame", (0, 0.3, 0), (0.8, 0.04, 0.5), comps=mesh("Cube", METAL)),
            # The undercarriage: what the rolling cart knocks.
            obj("Chassis", (0, 0.25, 0), (0.85, 0.4, 0.55), comps=[{"type": "BoxCollider"}])]),
        obj("Wheels", children=wheels),
        obj("FlyPoint", (0, 0.75, 0)),
        obj("InsidePoint", (0, 0.65, 0)),
        # Where the cart place seats the cat and where it walks back to.
        obj("CatInsidePoint", (0, 0.5, 0)),
        obj("CartFloorPoint", (0, 0, -0.7)),
        particles("Poof", (0, 0.9, 0), colour(0.85, 0.85, 0.8), 20),
        particles("Fart", (-0.6, 0.35, 0), colour(0.6, 0.75, 0.35), 6, loop=True),
        particles("Wind", (0.2, 0.7, -0.4), colour(0.95, 0.95, 1.0, 0.7), 8, loop=True, size=(0.02, 0.03), speed=(2, 3)),
    ])
write("PF_ShoppingCart", cart)

# --- the bottle: the intact body is its own object (hidden on shattering), five shards wait inside it ---
GLASS = colour(0.3, 0.7, 0.45)
shard_offsets = [(0.05, 0.05, 0), (-0.05, 0.04, 0), (0, -0.06, 0.04), (0.02, 0.1, -0.04)]
SHARD = colour(0.45, 1.0, 0.6)
shards = [obj("Shard_%d" % i, o, (0.14, 0.12, 0.05), comps=mesh("Cube", SHARD) + [
    {"type": "BoxCollider", "enabled": False},
    {"type": "Rigidbody", "fields": {"_mass": 0.75, "_isKinematic": True, "_useGravity": False}},
    {"type": "BottlePart", "fields": {"_rigidbody": ref("Shards/Shard_%d" % i, "Rigidbody"),
                                      "_collider": ref("Shards/Shard_%d" % i, "BoxCollider")}}])
          for i, o in enumerate(shard_offsets)]
bottle = obj("PF_Green_bottle", layer="Dragable", comps=[
    {"type": "Rigidbody", "fields": {"_mass": 0.5}},
    {"type": "FreezeRotationObject", "fields": {"_useCurrentRotation": False, "_dragRotation": v3(0, 0, 0)}},
    {"type": "StatableObject", "fields": {"_objectType": "Green_bottle", "_objectCollider": ref("Full", "CapsuleCollider")}},
    {"type": "InteractableFinder", "fields": {"_sphereRadius": 0.3}},
    {"type": "SpawningObjectPositionSavable", "fields": {"_rigidbody": ref("", "Rigidbody"),
        "_collider": ref("Full", "CapsuleCollider"), "_statableObject": ref("", "StatableObject")}},
    {"type": "Collectable", "fields": {"_objectType": "Green_bottle", "_interactableObjectType": "Statable",
                                       "_rigidbody": ref("", "Rigidbody"), "_isBreakingGlass": True}},
    {"type": "Bottle", "fields": {"_rigidbody": ref("", "Rigidbody"), "_bottleFull": ref("Full", "CapsuleCollider"),
        "_smoke": ref("Smoke", "ParticleSystem"), "_waterSplash": ref("Splash", "ParticleSystem"),
        "_bottleParts": [ref("Shards/Shard_%d" % i, "BottlePart") for i in range(len(shards))]}}],
    children=[
        obj("Full", scale=(0.2, 0.3, 0.2), layer="Dragable", comps=mesh("Cylinder", GLASS) + [
            {"type": "CapsuleCollider", "fields": {"_radius": 0.5, "_height": 2}}]),
        obj("Shards", children=shards),
        particles("Smoke", (0, 0.1, 0), colour(0.85, 0.85, 0.85), 16),
        particles("Splash", (0, 0.05, 0), colour(0.5, 0.7, 1.0), 24),
    ])
write("PF_Green_bottle", bottle)

# --- the shovel: a carriable prop of kind Shovel that digs the sand heap; its view turns in the dig
# animation, whose blade bites at 0.48 and 1.36 s ---
shovel = obj("PF_Shovel", layer="Dragable", comps=[
    box((0.9, 0.08, 0.18)),
    {"type": "Rigidbody", "fields": {"_mass": 0.8}},
    {"type": "Crate", "fields": {"_objectType": "Shovel", "_objectUpdateType": "Rare",
                                 "_vfxParent": ref("VFX", "Transform"), "_objectCollider": ref("", "BoxCollider")}},
    {"type": "InteractableFinder", "fields": {"_sphereRadius": 0.3}},
    {"type": "PhysicalProps", "fields": {"_rigidbody": ref("", "Rigidbody"), "_colliders": [ref("", "BoxCollider")]}},
    {"type": "PropsViewContainer", "fields": {"_renderers": [ref("View/Handle", "MeshRenderer"), ref("View/Blade", "MeshRenderer")],
                                              "_particles": [], "_statableObject": ref("", "Crate")}},
    {"type": "SpawningObjectPositionSavable", "fields": {"_rigidbody": ref("", "Rigidbody"),
        "_collider": ref("", "BoxCollider"), "_statableObject": ref("", "Crate")}},
    {"type": "Collectable", "fields": {"_objectType": "Shovel", "_interactableObjectType": "Statable",
                                       "_rigidbody": ref("", "Rigidbody")}},
    {"type": "Shovel", "fields": {"_collider": ref("", "BoxCollider"), "_animator": ref("View", "Animator"),
                                  "_rigidbody": ref("", "Rigidbody")}}],
    children=[obj("View", comps=[{"type": "Animator", "fields": {"_controller": "ShovelAnimator"}}], children=[
                  obj("Handle", (-0.12, 0, 0), (0.6, 0.05, 0.05), comps=mesh("Cube", colour(0.55, 0.35, 0.2))),
                  obj("Blade", (0.3, 0, 0), (0.25, 0.03, 0.18), comps=mesh("Cube", colour(0.72, 0.74, 0.78)))]),
              obj("VFX")])
write("PF_Shovel", shovel)
# Each dig pulls the handle back, then pushes the blade in (the bites at 0.48 and 1.36 s) and lifts it.
def view_clip(name, length, keys):
    return {"name": name, "length": length, "loop": False,
            "curves": [{"path": "", "property": "localEulerAngles.z", "keys": keys}]}
write("ShovelAnimator", {
    "name": "ShovelAnimator",
    "parameters": [{"name": n, "type": "Trigger"} for n in ("Dig", "Idle")],
    "clips": [view_clip("Idle", 1.0, [[0, 0], [1.0, 0]]),
              view_clip("Dig", 2.0, [[0, 0], [0.3, 18], [0.48, -14], [0.8, 6], [1.15, 18], [1.36, -14],
                                     [1.7, 6], [2.0, 0]])],
    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "Idle", "transitions": []},
        {"name": "Dig", "clip": "Dig", "transitions": []}],
        "anyState": [{"to": n, "conditions": [{"parameter": n, "mode": "If"}], "canTransitionToSelf": n == "Dig"}
                     for n in ("Dig", "Idle")]}]}, "animators")

# --- the car: seen from the side, trunk at its right end; the lid turns about its hinge at the rear window ---
PAINT = colour(0.2, 0.35, 0.7)
TRUNK_LAYER = "Ignore Raycast"
car = obj("PF_Car", comps=[{"type": "Car", "fields": {
    "_clickableObject": ref("Hinge/Lid", "ClickableObject"), "_trunk": ref("Hinge/Lid", "Transform"),
    "_petardJumpPoint": ref("PetardJumpPoint", "Transform"), "_hightLightParticle": ref("ShovelHighlight", "ParticleSystem"),
    "_petardParent": ref("PetardParent", "Transform")}}], children=[
    solid("Body", (-0.35, 0.6, 0), (2.5, 0.6, 1.5), PAINT),
    obj("Cabin", (-0.3, 1.2, 0), (1.6, 0.6, 1.4), comps=mesh("Cube", colour(0.6, 0.75, 0.9)) + [{"type": "BoxCollider"}]),
    # The trunk's floor and walls hold what lies in it but take no press: a press over the trunk reaches the
    # shovel (or the firecracker) inside, which the near wall hides from the camera.
    solid("TrunkFloor", (1.25, 0.35, 0), (0.7, 0.1, 1.5), DARK, TRUNK_LAYER),
    solid("TrunkRear", (1.57, 0.6, 0), (0.06, 0.5, 1.5), PAINT, TRUNK_LAYER),
    solid("TrunkFront", (0.93, 0.6, 0), (0.06, 0.5, 1.5), PAINT, TRUNK_LAYER),
    solid("TrunkSideNear", (1.25, 0.6, -0.72), (0.7, 0.5, 0.06), PAINT, TRUNK_LAYER),
    solid("TrunkSideFar", (1.25, 0.6, 0.72), (0.7, 0.5, 0.06), PAINT, TRUNK_LAYER),
    obj("Wheels", children=[obj("Wheel_%d" % i, (x, 0.3, z), (0.6, 0.1, 0.6), rot=(90, 0, 0), comps=mesh("Cylinder", DARK))
                            for i, (x, z) in enumerate([(1.0, -0.78), (-1.1, -0.78), (1.0, 0.78), (-1.1, 0.78)])]),
    # The hinge faces along the car, so the lid's local x turn lifts its free end.
    obj("Hinge", (0.9, 0.87, 0), rot=(0, -90, 0), children=[
        obj("Lid", comps=[box((1.52, 0.06, 0.7), (0, 0, -0.35)), {"type": "ClickableObject"}], children=[
            obj("View", (0, 0, -0.35), (1.52, 0.05, 0.7), comps=mesh("Cube", PAINT))])]),
    # The firecracker waits in the trunk; its spawn point is the location's.
    obj("PetardParent", (1.25, 0.55, -0.35)),
    obj("PetardJumpPoint", (0.5, 0.2, -1.4)),
    particles("ShovelHighlight", (1.25, 0.7, 0.3), colour(1, 0.95, 0.5), 10, loop=True),
])
write("PF_Car", car)

# --- the street trash container: a bin whose lid turns about its back edge ---
BIN = colour(0.25, 0.45, 0.3)
bin_ = obj("PF_TrashContainer", layer="Interactable", comps=[
    box((0.9, 1.0, 0.8), (0, 0.5, 0)), {"type": "ClickableObject"}] + outline(["Body"]) + [
    {"type": "TrashContainer", "fields": emitter("Blank", "Dirt", {
        "_animator": ref("Lid", "Animator"), "_clickable": ref("", "ClickableObject"),
        "_trashFlyPoint": ref("FlyPoint", "Transform"), "_insideContainerPoint": ref("InsidePoint", "Transform")})},
    # The cat's place: a drop on the bin hides the cat inside, and taps on the bin close it.
    {"type": "TrashContainerCatInteractableObject", "fields": {
        "_activityType": "None", "_interactableOutline": ref("", "InteractableOutline"),
        "_insidePositionTransform": ref("CatInsidePoint", "Transform"),
        "_animationPositionTransform": ref("CatAnimationPoint", "Transform"), "_trashContainer": ref("", "TrashContainer"),
        "_availableClickableObjects": [ref("", "ClickableObject")],
        "_itemToDisable": ["UI", "INPUT", "CAMERA"], "_itemToEnable": ["PROPERTY"]}}],
    children=[
        obj("Body", (0, 0.5, 0), (0.9, 1.0, 0.8), comps=mesh("Cube", BIN)),
        obj("Lid", (0, 1.0, 0.4), comps=[{"type": "Animator", "fields": {"_controller": "TrashContainerLidAnimator"}}],
            children=[obj("View", (0, 0.03, -0.42), (0.95, 0.05, 0.86), comps=mesh("Cube", colour(0.2, 0.35, 0.25)))]),
        obj("FlyPoint", (0, 1.9, -0.1)),
        obj("InsidePoint", (0, 0.4, 0)),
        # Where the trash-container place puts the cat and where it plays its peeking animation.
        obj("CatInsidePoint", (0, 0.45, 0)),
        obj("CatAnimationPoint", (0, 1.05, -0.1)),
    ])
write("PF_TrashContainer", bin_)

def lid(name, start, end, length=0.3):
    return {"name": name, "length": length, "loop": False,
            "curves": [{"path": "", "property": "localEulerAngles.x", "keys": [[0, start], [length, end]]}]}
OPEN, HALF = 110, 40
write("TrashContainerLidAnimator", {
    "name": "TrashContainerLidAnimator",
    "parameters": [{"name": n, "type": "Trigger"} for n in ("Open", "Close", "CatInteraction", "CatInside")],
    "clips": [lid("Closed", 0, 0, 1.0), lid("Open", 0, OPEN), lid("Close", OPEN, 0),
              lid("CatInteraction", OPEN, HALF, 0.25), lid("CatInside", HALF, 0, 0.2)],
    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Closed", "states": [
        {"name": "Closed", "clip": "Closed", "transitions": []},
        {"name": "Open", "clip": "Open", "transitions": []},
        {"name": "Close", "clip": "Close", "transitions": []},
        {"name": "CatInteraction", "clip": "CatInteraction", "transitions": []},
        {"name": "CatInside", "clip": "CatInside", "transitions": []}],
        "anyState": [{"to": n, "conditions": [{"parameter": n, "mode": "If"}], "canTransitionToSelf": False}
                     for n in ("Open", "Close", "CatInteraction", "CatInside")]}]}, "animators")

# --- the shovel in the repositories, its picture in the bag: a brown handle and a grey blade on a clear ground ---
place_statable("Shovel", "PF_Shovel", states(), "itemShovel")
def shovel_pixel(x, y):
    if 8 <= x <= 38 and 29 <= y <= 34:
        return (140, 90, 50, 255)
    if 38 < x <= 56 and 20 <= y <= 43:
        return (185, 190, 200, 255)
    return (0, 0, 0, 0)
png("content/pictures/itemShovel.png", 64, 64, shovel_pixel)

# --- the street: the props, the firecracker in the trunk, the shovel and two pieces of trash ---
STREET = "PF_Street_Location"
CAR_AT = (6.4, 0, 1.1)
place_prop(STREET, placement("PF_Green_bottle", "Bottle", (5.3, 0.3, -0.8), {"StatableObject": {"_id": "street/bottle_01"}}))
place_prop(STREET, placement("PF_ShoppingCart", "ShoppingCart", (1.75, 0, 1.3)))
place_prop(STREET, placement("PF_Car", "Car", CAR_AT))
place_prop(STREET, placement("PF_TrashContainer", "TrashContainer", (-8.2, 0, 1.6)))
petard = spawn_point("Petard_01", (CAR_AT[0] + 1.25, 0.55, CAR_AT[2] - 0.35), "street/petard_01", "Petard")
petard["components"][0]["fields"]["SpawnData"]["SpawnPoint"] = ref("Props/Car/PetardParent", "Transform")
for point in [petard,
              spawn_point("Shovel_01", (CAR_AT[0] + 1.25, 0.5, CAR_AT[2] + 0.3), "street/shovel_01", "Shovel"),
              spawn_point("Trash_01", (-3.3, 0.07, -0.9), "street/trash_01", "ToiletPaper"),
              spawn_point("Trash_02", (-7.8, 0.07, -0.8), "street/trash_02", "ToiletPaper")]:
    place_spawn(STREET, point)
