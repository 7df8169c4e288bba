# Writes the bathroom's floor props: the broom, the urine puddle, the wet-floor sign, the banana, the mushrooms,
# the wind-up teeth, the web and the window, with their animators (content/templates/PF_*.json,
# content/animators/*.json), and places them into the bathroom location, the statable set and factories and
# the restore hours.
from kit import colour, mesh, obj, outline, particles_with, place, place_prop, place_spawn, place_statable, placement, ref, spawn_point, states, v3, write

particles = particles_with(("count", "loop", "size", "speed", "radius"), count=14, size=(0.05, 0.09), speed=(0.6, 1.4),
                    radius=0.08, duration=0.5, max_particles=60, lifetime=(0.4, 0.8), bursts_first=True)
def emitter(kind, ident, effect="Dirt"):
    return {"_interactableOutline": ref("", "InteractableOutline"), "_effectType": effect, "_id": ident, "_type": kind,
            "_updateType": "Rare"}
def trigger_curve(path, prop, keys): return {"path": path, "property": prop, "keys": keys}

YELLOW = colour(0.95, 0.85, 0.2, 1)

# --- the broom: a carriable prop of kind Broom with the held-object finder, its sweeps and dust ---
SWEEPS = [("Sweep_1", 1.2), ("Sweep_2", 1.2), ("Sweep_3", 1.2)]
def sweep_clip(name, axis, amplitude, period):
    keys = [[0, 0], [period / 4, amplitude], [period * 3 / 4, -amplitude], [period, 0]]
    return {"name": name, "length": period, "loop": True,
            "curves": [trigger_curve("View", "localEulerAngles." + axis, keys)]}
write("BroomAnimator", {
    "name": "BroomAnimator",
    "parameters": [{"name": n, "type": "Trigger"} for n, _ in SWEEPS] + [{"name": "StopCleaning", "type": "Trigger"}],
    "clips": [{"name": "Still", "length": 1.0, "loop": True,
               "curves": [trigger_curve("View", "localEulerAngles.z", [[0, 0], [1, 0]]),
                          trigger_curve("View", "localEulerAngles.x", [[0, 0], [1, 0]])]},
              sweep_clip("Sweep_1", "z", 22, 0.6), sweep_clip("Sweep_2", "x", 18, 0.5), sweep_clip("Sweep_3", "z", 30, 0.4)],
    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Still",
                "states": [{"name": "Still", "clip": "Still", "transitions": []}] +
                          [{"name": n, "clip": n, "transitions": []} for n, _ in SWEEPS],
                "anyState": [{"to": n, "conditions": [{"parameter": n, "mode": "If"}], "canTransitionToSelf": True}
                             for n, _ in SWEEPS] +
                            [{"to": "Still", "conditions": [{"parameter": "StopCleaning", "mode": "If"}],
                              "canTransitionToSelf": False}]}]}, "animators", newline=False)
DUST = colour(0.55, 0.45, 0.3, 0.9)  # brown puffs, seen on the pale floor
write("PF_Broom", obj("PF_Broom", layer="Dragable", comps=[
    {"type": "BoxCollider", "fields": {"_size": v3(0.45, 1.5, 0.2), "_center": v3(0, 0.05, 0)}},
    {"type": "Rigidbody", "fields": {"_mass": 0.6}},
    {"type": "Crate", "fields": {"_objectType": "Broom", "_objectUpdateType": "Rare", "_trash": False,
                                 "_vfxParent": ref("VFX", "Transform"), "_objectCollider": ref("", "BoxCollider")}},
    {"type": "InteractableFinder", "fields": {"_sphereRadius": 0.4}},
    {"type": "PhysicalProps", "fields": {"_rigidbody": ref("", "Rigidbody"), "_colliders": [ref("", "BoxCollider")]}},
    {"type": "PropsViewContainer", "fields": {"_renderers": [ref("View/Handle", "MeshRenderer"), ref("View/Head", "MeshRenderer")],
                                              "_particles": [], "_statableObject": ref("", "Crate")}},
    {"type": "Animator", "fields": {"_controller": "BroomAnimator"}},
    {"type": "Broom", "fields": {"_animator": ref("", "Animator"), "_offsetFromFloor": 0.72,
        "_animations": [{"triggerName": n, "duration": d} for n, d in SWEEPS],
        "_dustParticles": [ref("Dust_%d" % i, "ParticleSystem") for i in (1, 2, 3)]}}],
    children=[
        obj("View", (0, 0.1, 0), children=[
            obj("Handle", (0, 0.15, 0), (0.05, 0.65, 0.05), comps=mesh("Cylinder", colour(0.55, 0.38, 0.2))),
            obj("Head", (0, -0.55, 0), (0.42, 0.16, 0.14), comps=mesh("Cube", colour(0.85, 0.2, 0.2))),
            obj("Bristles", (0, -0.66, 0), (0.4, 0.08, 0.12), comps=mesh("Cube", colour(0.95, 0.85, 0.45)))]),
        particles("Dust_1", (-0.15, -0.7, 0), DUST, 12, size=(0.14, 0.26), speed=(0.3, 0.8), radius=0.15),
        particles("Dust_2", (0.15, -0.7, 0), DUST, 10, size=(0.12, 0.22), speed=(0.4, 1.0), radius=0.15),
        particles("Dust_3", (0, -0.7, 0.05), colour(0.45, 0.4, 0.32, 0.9), 14, size=(0.1, 0.2), speed=(0.5, 1.1), radius=0.2),
        obj("VFX")]), newline=False)

# A held prop is dragged along the walking line (z 0; its root swings up to 0.4 behind it) and its finder
# casts from the root away from the camera. A cast does not see what it starts in, so the volume that takes
# the prop stands behind that line, its front more than the cast's radius (0.4) behind the root: a slab from
# world z 0.85 to 1.1, up to `height` over the floor, in front of the cabins and the trash can behind.
def catch_volume(width, z, x=0.0, height=1.2):
    return {"type": "BoxCollider", "fields": {"_size": v3(width, height, 0.25), "_center": v3(x, height / 2, 0.975 - z),
                                              "_isTrigger": True}}

# --- the urine puddle: three pieces the broom visits in order, its finish point ---
def piece(name, pos, scale):
    return obj(name, pos, scale, comps=mesh("Cylinder", YELLOW))
def puddle_children(prefix=""):
    return [piece("Piece_01", (-0.45, 0.006, 0.1), (0.55, 0.006, 0.45)),
            piece("Piece_02", (0.1, 0.006, -0.15), (0.5, 0.006, 0.4)),
            piece("Piece_03", (0.55, 0.006, 0.15), (0.4, 0.006, 0.35))]
PIECES = ["Piece_01", "Piece_02", "Piece_03"]
GLIDE = colour(0.85, 0.9, 1.0, 0.9)
def wet_floor(dirt, sign, size):
    # A kinematic trigger: it notices the floor it lies on and the cat's bodies walking through it.
    f = {"_objectType": "Blank", "_objectUpdateType": "Rare", "_trash": False, "_rigidbody": ref("WetFloor", "Rigidbody"),
         "_glideParticle": ref("WetFloor/Glide", "ParticleSystem"), "_urineProps": dirt}
    if sign:
        f["_wetFloorSignProps"] = sign
    return obj("WetFloor", comps=[
        {"type": "BoxCollider", "fields": {"_size": v3(*size), "_isTrigger": True}},
        {"type": "Rigidbody", "fields": {"_isKinematic": True, "_useGravity": False}},
        {"type": "WetFloorProps", "fields": f}], children=[particles("Glide", (0, 0.05, 0), GLIDE, 18)])
PUDDLE_Z = -0.5   # where the bathroom lays the puddle and the sign
# The puddle's volume stays below the sight line from a prop held in front of the urinal and the sink behind
# it: taller, it took the drops meant for them.
PUDDLE_CATCH_HEIGHT = 0.9
SIGN_Z = -0.4
write("PF_UrinePuddle", obj("PF_UrinePuddle", layer="Interactable", comps=[catch_volume(1.8, PUDDLE_Z, 0.05, PUDDLE_CATCH_HEIGHT)] +
    outline(PIECES) + [
    {"type": "UrineProps", "fields": dict(emitter("Urine", ""), **{
        "_cleaningObjectTransforms": [ref(p, "Transform") for p in PIECES],
        "_finishBroomPoint": ref("FinishPoint", "Transform"), "_playDustVFX": True, "_animationType": "Scale",
        "_changeObjectsState": True})}],
    children=puddle_children() + [obj("FinishPoint", (1.4, 0, 0.6), rot=(0, 0, 80)),
                                  wet_floor(ref("", "UrineProps"), None, (1.8, 0.3, 1.0))]), newline=False)

# --- the wet-floor sign with its puddle ---
SIGN_PIECES = ["Piece_01", "Piece_02"]
write("PF_WetFloorSign", obj("PF_WetFloorSign", layer="Interactable", comps=[catch_volume(1.6, SIGN_Z)] +
    outline(SIGN_PIECES) + [
    {"type": "WetFloorSignProps", "fields": dict(emitter("WetFloorSign", "", "Water"), **{
        "_cleaningObjectTransforms": [ref(p, "Transform") for p in SIGN_PIECES],
        "_finishBroomPoint": ref("FinishPoint", "Transform"), "_playDustVFX": True, "_animationType": "DecreaseGradually",
        "_changeObjectsState": True, "_sign": ref("Sign", "Transform"), "_cloudFX": ref("Cloud", "ParticleSystem")})}],
    children=[obj("Piece_01", (-0.35, 0.006, 0.05), (0.6, 0.006, 0.5), comps=mesh("Cylinder", colour(0.6, 0.75, 0.95, 0.8))),
              obj("Piece_02", (0.35, 0.006, -0.1), (0.5, 0.006, 0.45), comps=mesh("Cylinder", colour(0.6, 0.75, 0.95, 0.8))),
              obj("Sign", (0.1, 0, 0.35), children=[
                  obj("Front", (0, 0.38, -0.12), (0.4, 0.75, 0.02), (-15, 0, 0), comps=mesh("Cube", YELLOW)),
                  obj("Back", (0, 0.38, 0.12), (0.4, 0.75, 0.02), (15, 0, 0), comps=mesh("Cube", YELLOW)),
                  obj("Mark", (0, 0.45, -0.225), (0.18, 0.18, 0.01), (-15, 0, 0), comps=mesh("Cube", colour(0.1, 0.1, 0.1)))]),
              particles("Cloud", (0.1, 0.4, 0.35), colour(0.85, 0.85, 0.8, 0.9), 24, size=(0.12, 0.2), radius=0.3),
              obj("FinishPoint", (-1.2, 0, 0.6), rot=(0, 0, 80)),
              wet_floor(ref("", "WetFloorSignProps"), ref("", "WetFloorSignProps"), (1.6, 0.3, 1.0))]), newline=False)

# --- the banana: slips the walking cat and hops aside ---
write("PF_Banana", obj("PF_Banana", layer="Dragable", comps=mesh("Capsule", YELLOW) + [
    {"type": "BoxCollider", "fields": {"_size": v3(1, 1, 1)}},
    {"type": "BoxCollider", "fields": {"_size": v3(1.6, 2.5, 1.6), "_isTrigger": True}},
    {"type": "Rigidbody", "fields": {"_mass": 0.2}},
    {"type": "BananaProps", "fields": {"_objectType": "Banana", "_objectUpdateType": "Rare", "_trash": False,
        "_vfxParent": ref("VFX", "Transform"), "_objectCollider": ref("", "BoxCollider"), "_rigidbody": ref("", "Rigidbody"),
        "_glideCooldown": 10, "_glideParticle": ref("Glide", "ParticleSystem")}},
    {"type": "PhysicalProps", "fields": {"_rigidbody": ref("", "Rigidbody"), "_colliders": [ref("", "BoxCollider")]}},
    {"type": "PropsViewContainer", "fields": {"_renderers": [ref("", "MeshRenderer")], "_particles": [],
                                              "_statableObject": ref("", "BananaProps")}}],
    scale=(0.12, 0.08, 0.35), children=[particles("Glide", (0, 0, 0), GLIDE, 18), obj("VFX")]), newline=False)

# --- the mushrooms: five to tap or sweep, their explosions, the broom's points and the cat's poison glow ---
MUSHROOMS = [(-0.45, 0.0, 0.05, 1.0), (-0.2, 0.0, -0.2, 0.8), (0.05, 0.0, 0.1, 1.2), (0.3, 0.0, -0.15, 0.9), (0.5, 0.0, 0.12, 0.75)]
def mushroom(i, x, y, z, k):
    return obj("Mushroom_%d" % i, (x, y, z), (k, k, k), comps=[
        {"type": "BoxCollider", "fields": {"_size": v3(0.26, 0.32, 0.26), "_center": v3(0, 0.16, 0)}},
        {"type": "ClickableObject"}], children=[
        obj("Stem", (0, 0.08, 0), (0.07, 0.08, 0.07), comps=mesh("Cylinder", colour(0.95, 0.92, 0.85))),
        obj("Cap", (0, 0.18, 0), (0.24, 0.12, 0.24), comps=mesh("Sphere", colour(0.85, 0.12, 0.1))),
        obj("Dot", (0.04, 0.235, -0.06), (0.05, 0.02, 0.05), comps=mesh("Sphere", colour(1, 1, 1)))])
write("PF_Mushrooms", obj("PF_Mushrooms", layer="Interactable", comps=[
    # Behind the walking line already (from world z 0.85): as tall as the other dirt's volumes.
    {"type": "BoxCollider", "fields": {"_size": v3(1.3, 1.2, 0.7), "_center": v3(0.02, 0.6, 0), "_isTrigger": True}}] +
    outline(["Mushroom_%d/Cap" % (i + 1) for i in range(len(MUSHROOMS))]) + [
    {"type": "Mushrooms", "fields": dict(emitter("Mushrooms", "", "Blank"), **{
        "_mushrooms": [{"clickableObject": ref("Mushroom_%d" % (i + 1), "ClickableObject"),
                        "explosion": ref("Explosion_%d" % (i + 1), "ParticleSystem")} for i in range(len(MUSHROOMS))],
        "_broomPoint": ref("BroomPoint", "Transform"), "_poisonMaterial": ref("PoisonGlow", "MeshRenderer"),
        "_finishBroomPoint": ref("FinishPoint", "Transform"), "_playDustVFX": True})}],
    children=[mushroom(i + 1, *m) for i, m in enumerate(MUSHROOMS)] +
             [particles("Explosion_%d" % (i + 1), (m[0], 0.2, m[2]), colour(0.6, 0.9, 0.3, 0.9), 16) for i, m in enumerate(MUSHROOMS)] +
             [obj("BroomPoint", (0, 0, 0)), obj("FinishPoint", (-1.1, 0, 0.5), rot=(0, 0, 80)),
              # Rides on the cat once it exists: black adds nothing, the green emission grows with _Intensity.
              obj("PoisonGlow", (0, 0.5, 0), (0.8, 0.9, 1.2), comps=[
                  {"type": "MeshFilter", "fields": {"_mesh": "Sphere"}},
                  {"type": "MeshRenderer", "fields": {"_color": colour(0, 0, 0, 0.99), "_shader": "Additive",
                                                      "_emissionColor": colour(0.15, 0.75, 0.1)}}])]), newline=False)

# --- the spider web in a corner, and the window with its casements ---
write("PF_SpiderWeb", obj("PF_SpiderWeb", scale=(0.9, 0.9, 0.02), rot=(0, 0, 45), comps=mesh("Cube", colour(0.92, 0.92, 0.95, 0.55)) + [
    {"type": "BoxCollider", "fields": {"_size": v3(1, 1, 1)}}, {"type": "ClickableObject"},
    {"type": "WebProps", "fields": {"_clickableObject": ref("", "ClickableObject"), "_renderer": ref("", "MeshRenderer"),
        "_spiderMoveFX": ref("Spider", "ParticleSystem"), "_objectType": "Web", "_objectUpdateType": "Rare", "_id": ""}}],
    children=[obj("Strand_1", (0, 0, -0.6), (0.03, 1.0, 0.5), comps=mesh("Cube", colour(0.98, 0.98, 1.0, 0.7))),
              obj("Strand_2", (0, 0, -0.6), (1.0, 0.03, 0.5), comps=mesh("Cube", colour(0.98, 0.98, 1.0, 0.7))),
              obj("Spider", (0.1, -0.1, -1), (1.1, 1.1, 50), comps=[{"type": "ParticleSystem", "fields": {
                  "_duration": 0.8, "_loop": False, "_playOnAwake": False, "_maxParticles": 6,
                  "_startLifetime": {"x": 0.8, "y": 1.0}, "_startSpeed": {"x": 1.5, "y": 2.2}, "_startSize": {"x": 0.08, "y": 0.1},
                  "_startColor": colour(0.1, 0.08, 0.08), "_endColor": colour(0.1, 0.08, 0.08, 0),
                  "_bursts": [{"Time": 0, "Count": 3}], "_shape": "Sphere", "_radius": 0.05}}])]), newline=False)
GLASS = colour(0.65, 0.8, 0.95, 0.6)
FRAME = colour(0.9, 0.9, 0.88)
write("PF_BathWindow", obj("PF_BathWindow", comps=[
    {"type": "BoxCollider", "fields": {"_size": v3(1.3, 1.1, 0.1)}}, {"type": "ClickableObject"},
    {"type": "Window", "fields": {"_clickable": ref("", "ClickableObject"), "_leftPart": ref("LeftPart", "Transform"),
        "_rightPart": ref("RightPart", "Transform"), "_windParticles": ref("Wind", "ParticleSystem")}}],
    children=[obj("Frame", (0, 0, 0.03), (1.3, 1.1, 0.04), comps=mesh("Cube", FRAME)),
              obj("LeftPart", (-0.6, 0, -0.02), children=[obj("Glass", (0.3, 0, 0), (0.58, 1.0, 0.03), comps=mesh("Cube", GLASS))]),
              obj("RightPart", (0.6, 0, -0.02), children=[obj("Glass", (-0.3, 0, 0), (0.58, 1.0, 0.03), comps=mesh("Cube", GLASS))]),
              obj("Wind", (0, 0, -0.3), comps=[{"type": "ParticleSystem", "fields": {
                  "_duration": 2.0, "_loop": True, "_playOnAwake": False, "_maxParticles": 80,
                  "_startLifetime": {"x": 0.8, "y": 1.4}, "_startSpeed": {"x": 3.0, "y": 5.0}, "_startSize": {"x": 0.04, "y": 0.08},
                  "_startColor": colour(0.9, 0.95, 1.0, 0.8), "_endColor": colour(1, 1, 1, 0),
                  "_bursts": [{"Time": 0, "Count": 30}], "_shape": "Sphere", "_radius": 0.4}}])]), newline=False)

# --- the wind-up teeth: a carriable prop of kind Teeth that runs in circles once let go ---
write("TeethAnimator", {
    "name": "TeethAnimator",
    "parameters": [{"name": "Move", "type": "Bool", "default": False}],
    "clips": [{"name": "Still", "length": 1.0, "loop": True, "curves": [trigger_curve("Jaw", "localEulerAngles.x", [[0, 0], [1, 0]])]},
              {"name": "Chatter", "length": 0.2, "loop": True,
               "curves": [trigger_curve("Jaw", "localEulerAngles.x", [[0, 0], [0.1, -25], [0.2, 0]])]}],
    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Still",
                "states": [{"name": "Still", "clip": "Still", "transitions": [
                               {"to": "Chatter", "conditions": [{"parameter": "Move", "mode": "If"}]}]},
                           {"name": "Chatter", "clip": "Chatter", "transitions": [
                               {"to": "Still", "conditions": [{"parameter": "Move", "mode": "IfNot"}]}]}],
                "anyState": []}]}, "animators", newline=False)
write("PF_Teeth", obj("PF_Teeth", layer="Dragable", comps=[
    {"type": "BoxCollider", "fields": {"_size": v3(0.3, 0.2, 0.25), "_center": v3(0, 0.1, 0)}},
    {"type": "Rigidbody", "fields": {"_mass": 0.2}},
    {"type": "Crate", "fields": {"_objectType": "Teeth", "_objectUpdateType": "Rare", "_trash": False,
                                 "_vfxParent": ref("VFX", "Transform"), "_objectCollider": ref("", "BoxCollider")}},
    {"type": "InteractableFinder", "fields": {"_sphereRadius": 0.3}},
    {"type": "PhysicalProps", "fields": {"_rigidbody": ref("", "Rigidbody"), "_colliders": [ref("", "BoxCollider")]}},
    {"type": "PropsViewContainer", "fields": {"_renderers": [ref("Gum", "MeshRenderer"), ref("Jaw/Gum", "MeshRenderer")],
                                              "_particles": [], "_statableObject": ref("", "Crate")}},
    {"type": "Animator", "fields": {"_controller": "TeethAnimator"}},
    {"type": "TeethProps", "fields": {"_rigidbody": ref("", "Rigidbody"), "_collider": ref("", "BoxCollider"),
        "_animator": ref("", "Animator"), "_teethRotationTransform": ref("Pivot", "Transform"), "_radiusRotation": 0.75,
        "_speedRotation": 360, "_delayToMove": 1, "_durationToSelectStartPosition": 0.4}},
    # Its pose is saved, and the old man takes it for good.
    {"type": "SpawningObjectPositionSavable", "fields": {"_rigidbody": ref("", "Rigidbody"), "_collider": ref("", "BoxCollider"),
                                                         "_statableObject": ref("", "Crate")}},
    {"type": "Collectable", "fields": {"_objectType": "Teeth", "_interactableObjectType": "Statable",
                                       "_rigidbody": ref("", "Rigidbody")}}],
    children=[obj("Gum", (0, 0.05, 0), (0.28, 0.08, 0.22), comps=mesh("Cube", colour(0.9, 0.45, 0.5))),
              obj("Teeth", (0, 0.1, -0.02), (0.26, 0.04, 0.18), comps=mesh("Cube", colour(1, 1, 0.95))),
              obj("Jaw", (0, 0.12, 0.1), children=[
                  obj("Gum", (0, 0.04, -0.1), (0.28, 0.07, 0.22), comps=mesh("Cube", colour(0.9, 0.45, 0.5))),
                  obj("Teeth", (0, 0.0, -0.12), (0.26, 0.04, 0.18), comps=mesh("Cube", colour(1, 1, 0.95)))]),
              obj("Key", (0, 0.1, 0.16), (0.04, 0.12, 0.04), comps=mesh("Cube", colour(0.85, 0.75, 0.3))),
              obj("Pivot"), obj("VFX")]))

# --- the restore hours ---
for kind, hours in (("Urine", 3), ("WetFloorSign", 3), ("Mushrooms", 4), ("Web", 6)):
    place("ObjectsUpdateConfig", kind, {"objectType": kind, "UpdateTime": hours}, "configs")

# The layer "IgnoreCat" (17, the cat's bodies pass through it) is written by hand in
# content/configs/PhysicsSettings.json.

# --- the statable set and factories ---
place_statable("Broom", "PF_Broom", states(colour(0.85, 0.2, 0.2)))
place_statable("Teeth", "PF_Teeth", states(colour(0.9, 0.45, 0.5)))

# --- the bathroom location: props nested in Props, spawn points in Spawner ---
BATHROOM = "PF_Bathroom_Location"
place_prop(BATHROOM, placement("PF_UrinePuddle", "UrinePuddle_01", (-0.9, 0, PUDDLE_Z), {"UrineProps": {"_id": "bathroom/urine_01"}}))
place_spawn(BATHROOM, spawn_point("Broom_01", (-2.7, 0.25, -1.0), "bathroom/broom_01", "Broom", rot=(0, 0, 90)))
place_spawn(BATHROOM, spawn_point("Teeth_01", (1.9, 0.3, -0.6), "bathroom/teeth_01", "Teeth"))
place_prop(BATHROOM, placement("PF_WetFloorSign", "WetFloorSign_01", (3.1, 0, SIGN_Z), {"WetFloorSignProps": {"_id": "bathroom/wet_floor_sign_01"}}))
place_prop(BATHROOM, placement("PF_Banana", "Banana_01", (5.0, 0.05, -0.2), {"BananaProps": {"_id": "bathroom/banana_01"}}))
place_prop(BATHROOM, placement("PF_Mushrooms", "Mushrooms_01", (6.4, 0, 1.2), {"Mushrooms": {"_id": "bathroom/mushrooms_01"}}))
place_prop(BATHROOM, placement("PF_SpiderWeb", "SpiderWeb_01", (-6.75, 3.3, 2.36), {"WebProps": {"_id": "bathroom/web_01"}}))
place_prop(BATHROOM, placement("PF_BathWindow", "Window_01", (-3.9, 3.0, 2.36)))
