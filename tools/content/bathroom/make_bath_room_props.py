# Writes the bathroom's click props (sink, hand dryer, bells, the closet and the paper closet), its held
# props (duck, shampoo bottle, sock, toilet brush, hanging bulb), its small clickables (fan, towel, vent
# eyes), their animators (content/animators/Bath*.json), the bell clip (content/audio/Bell.wav and its
# line in AudioClipsConfig.json), the bathroom's interest zones that follow their objects, and the
# bathroom location's references to all of them.
import math, struct
from kit import colour, mesh, obj, outline, particles_with, place, place_prop, placement, ref, v3, wav, write

def box(size, center=(0, 0, 0), trigger=False):
    f = {"_size": v3(*size), "_center": v3(*center)}
    if trigger: f["_isTrigger"] = True
    return {"type": "BoxCollider", "fields": f}
def clickable(size, center=(0, 0, 0)): return [box(size, center), {"type": "ClickableObject"}]
particles = particles_with(("count", "loop", "speed", "size", "lifetime", "shape", "radius", "rot", "duration", "gravity"),
                    count=12, loop=True, speed=(0.6, 1.4), size=(0.04, 0.08), lifetime=(0.4, 0.7), radius=0.05,
                    duration=0.3, max_particles=120, bursts_first=True)
def emitter(effect):
    return {"_interactableOutline": ref("", "InteractableOutline"), "_effectType": effect, "_id": "", "_type": "Blank",
            "_updateType": "Rare"}

WHITE = colour(0.95, 0.95, 0.97)
CHROME = colour(0.7, 0.72, 0.75)
WATER = colour(0.55, 0.8, 1.0, 0.85)
GOLD = colour(0.95, 0.78, 0.25)
WOOD = colour(0.62, 0.45, 0.3)

# --- switchable emitters: the sink (water) and the hand dryer (wind) ---
sink_fields = emitter("Water")
sink_fields.update({"_clickableObject": ref("Faucet", "ClickableObject"), "_activateOnStart": False,
                    "_particleSystem": ref("Faucet/Water", "ParticleSystem"),
                    "_valves": [ref("ValveHot", "Transform"), ref("ValveCold", "Transform")]})
def valve(name, x, color):
    return obj(name, (x, 0.12, 0.12), children=[
        obj("Knob", (0, 0, 0), (0.09, 0.03, 0.09), comps=mesh("Cylinder", CHROME)),
        obj("Handle", (0.05, 0.04, 0), (0.1, 0.02, 0.025), comps=mesh("Cube", color))])
sink = obj("PF_BathSink", layer="Interactable", comps=[box((0.8, 0.3, 0.5), (0, 0, 0))] + outline(["Basin"]) +
           [{"type": "Sink", "fields": sink_fields}], children=[
    obj("Basin", (0, 0, 0), (0.8, 0.15, 0.5), comps=mesh("Cube", WHITE)),
    obj("Bowl", (0, 0.06, -0.02), (0.6, 0.04, 0.36), comps=mesh("Cube", colour(0.82, 0.86, 0.9))),
    valve("ValveHot", -0.22, colour(0.85, 0.2, 0.15)), valve("ValveCold", 0.22, colour(0.2, 0.4, 0.9)),
    obj("Faucet", (0, 0.16, 0.14), comps=clickable((0.3, 0.25, 0.25), (0, 0.02, -0.05)), children=[
        obj("Pipe", (0, 0, 0), (0.05, 0.08, 0.05), comps=mesh("Cylinder", CHROME)),
        obj("Spout", (0, 0.08, -0.07), (0.04, 0.04, 0.16), comps=mesh("Cube", CHROME)),
        particles("Water", (0, 0.06, -0.14), WATER, 10, speed=(0.8, 1.2), size=(0.03, 0.05), lifetime=(0.15, 0.25),
                  shape="Cone", radius=0.01, rot=(90, 0, 0), duration=0.1)])])
write("PF_BathSink", sink, newline=False)

dryer_fields = emitter("Wind")
dryer_fields.update({"_clickableObject": ref("", "ClickableObject"), "_activateOnStart": False,
                     "_particleSystem": ref("Nozzle/Air", "ParticleSystem")})
dryer = obj("PF_HandDryer", layer="Interactable", comps=clickable((0.45, 0.4, 0.3), (0, 0, -0.05)) + outline(["Body"]) +
            [{"type": "HandDryer", "fields": dryer_fields}], children=[
    obj("Body", (0, 0, 0), (0.42, 0.36, 0.2), comps=mesh("Cube", colour(0.85, 0.86, 0.88))),
    obj("Stripe", (0, 0.06, -0.105), (0.3, 0.04, 0.01), comps=mesh("Cube", colour(0.3, 0.5, 0.8))),
    obj("Nozzle", (0, -0.2, -0.04), (0.12, 0.06, 0.1), comps=mesh("Cube", CHROME), children=[
        particles("Air", (0, -0.5, 0), colour(0.9, 0.95, 1.0, 0.6), 8, speed=(1.0, 1.6), size=(0.05, 0.1),
                  lifetime=(0.3, 0.5), shape="Cone", radius=0.02, rot=(90, 0, 0), duration=0.15)])])
write("PF_HandDryer", dryer, newline=False)

# --- the bells: two bells on a bracket, each swinging while they ring ---
def bell(name, x):
    return obj(name, (x, 0, 0), children=[
        obj("Swing", (0, 0, 0), comps=[{"type": "Animator", "enabled": False, "fields": {"_controller": "BathBellAnimator"}}], children=[
            obj("Cup", (0, -0.14, 0), (0.2, 0.2, 0.2), comps=mesh("Sphere", GOLD)),
            obj("Rim", (0, -0.22, 0), (0.24, 0.03, 0.24), comps=mesh("Cylinder", GOLD)),
            obj("Clapper", (0, -0.27, 0), (0.05, 0.05, 0.05), comps=mesh("Sphere", colour(0.4, 0.3, 0.15)))]),
        particles("Sparkles", (0, -0.15, -0.15), colour(1, 0.95, 0.5), 10, size=(0.04, 0.08))])
bells = obj("PF_BathBells", comps=clickable((0.8, 0.45, 0.3), (0, -0.12, -0.05)) + [
    {"type": "SoundBellProps", "fields": {
        "_clickableObject": ref("", "ClickableObject"),
        "_animators": [ref("BellLeft/Swing", "Animator"), ref("BellRight/Swing", "Animator")],
        "_clipId": "Bell",
        "_soundParticles": [ref("BellLeft/Sparkles", "ParticleSystem"), ref("BellRight/Sparkles", "ParticleSystem")]}}],
    children=[obj("Bracket", (0, 0.03, 0.03), (0.75, 0.04, 0.06), comps=mesh("Cube", WOOD)),
              bell("BellLeft", -0.22), bell("BellRight", 0.22)])
write("PF_BathBells", bells, newline=False)
write("BathBellAnimator", {
    "name": "BathBellAnimator", "parameters": [],
    "clips": [{"name": "Ring", "length": 0.6, "loop": True, "curves": [
        {"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [0.15, 25], [0.45, -25], [0.6, 0]]}]}],
    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Ring",
                "states": [{"name": "Ring", "clip": "Ring", "transitions": []}], "anyState": []}]}, "animators", newline=False)

# --- closets: the door (hinged at its left edge) is the tap target ---
def closet(name, size, component, extra, children=(), color=colour(0.55, 0.62, 0.7)):
    w, h, d = size
    fields = {"_closetDoor": ref("Hinge", "ClickableObject"), "_openedRotation": v3(0, -110, 0), "_openedDuration": 0.4}
    fields.update(extra)
    return obj(name, comps=[{"type": component, "fields": fields}], children=[
        obj("Back", (0, h / 2, d / 2), (w, h, 0.04), comps=mesh("Cube", color)),
        obj("Left", (-w / 2, h / 2, 0), (0.04, h, d), comps=mesh("Cube", color)),
        obj("Right", (w / 2, h / 2, 0), (0.04, h, d), comps=mesh("Cube", color)),
        obj("Top", (0, h, 0), (w, 0.04, d), comps=mesh("Cube", color)),
        obj("Bottom", (0, 0, 0), (w, 0.04, d), comps=mesh("Cube", color)),
        obj("Hinge", (-w / 2, 0, -d / 2), comps=clickable((w, h, 0.06), (w / 2, h / 2, 0)), children=[
            obj("Door", (w / 2, h / 2, 0), (w, h, 0.03), comps=mesh("Cube", colour(color["r"] * 1.15, color["g"] * 1.15, color["b"] * 1.15))),
            obj("Knob", (w - 0.08, h / 2, -0.03), (0.05, 0.05, 0.05), comps=mesh("Sphere", CHROME))])] + list(children))
write("PF_BathCloset", closet("PF_BathCloset", (0.7, 0.55, 0.3), "BathCloset", {}, [
    obj("Shelf", (0, 0.27, 0), (0.66, 0.02, 0.26), comps=mesh("Cube", colour(0.5, 0.55, 0.6))),
    obj("Jar", (0.15, 0.36, 0.02), (0.1, 0.07, 0.1), comps=mesh("Cylinder", colour(0.4, 0.75, 0.5)))]), newline=False)
write("PF_PaperCloset", closet("PF_PaperCloset", (0.9, 1.8, 0.45), "BathClosetWithToiletPapers", {
    "_toiletPaperPrefab": "PF_ToiletPaper", "_spawnPoint": ref("SpawnPoint", "Transform"), "_count": 5,
    "_forwardForce": 18}, [
    obj("Shelf", (0, 0.9, 0), (0.86, 0.03, 0.41), comps=mesh("Cube", colour(0.6, 0.55, 0.45))),
    obj("Label", (0.2, 1.55, -0.24), (0.25, 0.12, 0.01), comps=mesh("Cube", WHITE)),
    obj("SpawnPoint", (0.3, 1.1, -0.1))], color=colour(0.6, 0.5, 0.38)), newline=False)

# --- held props ---
def held(name, component, fields, children, collider, kinematic=False, mass=0.3, extra=()):
    body = {"_mass": mass}
    if kinematic: body["_isKinematic"] = True
    comps = [collider, {"type": "Rigidbody", "fields": body}] + list(extra)
    if component:
        # The brush takes its own body.
        f = {} if component == "ToiletBrush" else {"_rigidbody": ref("", "Rigidbody")}
        f.update(fields)
        comps.append({"type": component, "fields": f})
    return obj(name, layer="Dragable", comps=comps, children=children)
YELLOW = colour(0.98, 0.85, 0.15)
write("PF_RubberDuck", held("PF_RubberDuck", "DuckyProps", {}, [
    obj("Body", (0, 0.06, 0), (0.18, 0.12, 0.14), comps=mesh("Sphere", YELLOW)),
    obj("Head", (-0.05, 0.15, 0), (0.1, 0.1, 0.1), comps=mesh("Sphere", YELLOW)),
    obj("Beak", (-0.11, 0.15, 0), (0.05, 0.025, 0.05), comps=mesh("Cube", colour(0.95, 0.5, 0.1))),
    obj("Eye", (-0.08, 0.18, -0.04), (0.02, 0.02, 0.02), comps=mesh("Sphere", colour(0.05, 0.05, 0.05)))],
    box((0.2, 0.22, 0.15), (0, 0.1, 0)), kinematic=True, mass=0.1), newline=False)
write("PF_ShampooBottle", held("PF_ShampooBottle", "RollbackPositionProps", {}, [
    obj("Bottle", (0, 0.1, 0), (0.08, 0.1, 0.08), comps=mesh("Cylinder", colour(0.3, 0.7, 0.75))),
    obj("Cap", (0, 0.22, 0), (0.04, 0.03, 0.04), comps=mesh("Cylinder", WHITE))],
    box((0.09, 0.26, 0.09), (0, 0.12, 0)), kinematic=True, mass=0.2), newline=False)
write("PF_HangingSock", held("PF_HangingSock", "Sock", {}, [
    obj("Leg", (0, -0.14, 0), (0.08, 0.28, 0.03), comps=mesh("Cube", colour(0.9, 0.3, 0.35))),
    obj("Foot", (-0.05, -0.3, 0), (0.16, 0.07, 0.03), comps=mesh("Cube", colour(0.9, 0.3, 0.35))),
    obj("Stripe", (0, -0.04, -0.017), (0.082, 0.03, 0.005), comps=mesh("Cube", WHITE)),
    obj("Nail", (0, 0.02, 0.03), (0.03, 0.03, 0.06), comps=mesh("Cylinder", CHROME), rot=(90, 0, 0))],
    box((0.16, 0.36, 0.05), (-0.03, -0.17, 0)), kinematic=True, mass=0.05), newline=False)
write("PF_ToiletBrush", held("PF_ToiletBrush", "ToiletBrush", {"_collider": ref("Head", "SphereCollider")}, [
    obj("Handle", (0, 0.25, 0), (0.03, 0.2, 0.03), comps=mesh("Cylinder", WHITE)),
    obj("Head", (0, 0.04, 0), comps=[{"type": "SphereCollider", "fields": {"_radius": 0.07}}], children=[
        obj("Bristles", (0, 0, 0), (0.13, 0.1, 0.13), comps=mesh("Sphere", colour(0.35, 0.55, 0.85)))])],
    box((0.06, 0.42, 0.06), (0, 0.25, 0)), mass=0.2), newline=False)
# The bulb's body turns about its socket at the ceiling; the glass hangs below it on its cord.
bulb = held("PF_HangingBulb", "BulbProps", {"_bulbLight": {"ref": "Glass/Light"}, "_bulbLightFX": {"ref": "Glass/Light/Glow"}}, [
    obj("Socket", (0, 0, 0), (0.08, 0.05, 0.08), comps=mesh("Cylinder", colour(0.25, 0.25, 0.27))),
    obj("Cord", (0, -0.4, 0), (0.015, 0.4, 0.015), comps=mesh("Cylinder", colour(0.1, 0.1, 0.1))),
    obj("Glass", (0, -0.9, 0), children=[
        obj("Base", (0, 0.1, 0), (0.07, 0.05, 0.07), comps=mesh("Cylinder", CHROME)),
        obj("Dark", (0, 0, 0), (0.16, 0.2, 0.16), comps=mesh("Sphere", colour(0.55, 0.55, 0.5))),
        obj("Light", (0, 0, 0), children=[
            obj("Lit", (0, 0, 0), (0.17, 0.21, 0.17), comps=mesh("Sphere", colour(1.0, 0.95, 0.7), "Unlit")),
            obj("Glow", (0, 0, 0.05), (0.55, 0.55, 0.55), comps=mesh("Sphere", colour(1.0, 0.9, 0.5, 0.25), "Unlit"))])])],
    {"type": "SphereCollider", "fields": {"_radius": 0.12, "_center": v3(0, -0.9, 0)}}, mass=0.2, extra=[
    {"type": "ConfigurableJoint", "fields": {"_xMotion": "Locked", "_yMotion": "Locked", "_zMotion": "Locked",
                                             "_angularXMotion": "Free", "_angularYMotion": "Free", "_angularZMotion": "Free"}}])
bulb["components"][1]["fields"]["_angularDrag"] = 1.5
write("PF_HangingBulb", bulb, newline=False)

# --- small clickables ---
write("PF_BathFan", obj("PF_BathFan", comps=clickable((0.8, 0.8, 0.2), (0, 0, -0.05)) + [
    {"type": "Fan", "fields": {"_fanTransform": ref("Blades", "Transform"), "_rotationSpeed": 540,
                               "_changeSpeedDelta": 150, "_clickableObject": ref("", "ClickableObject")}}], children=[
    obj("Frame", (0, 0, 0.04), (0.8, 0.8, 0.04), comps=mesh("Cube", colour(0.8, 0.8, 0.82))),
    obj("Ring", (0, 0, 0), (0.7, 0.02, 0.7), rot=(90, 0, 0), comps=mesh("Cylinder", colour(0.6, 0.6, 0.63))),
    obj("Blades", (0, 0, -0.04), children=[
        obj("Hub", (0, 0, 0), (0.1, 0.03, 0.1), rot=(90, 0, 0), comps=mesh("Cylinder", colour(0.3, 0.3, 0.32)))] + [
        obj("Blade_%d" % i, (0.16 * math.cos(math.radians(a)), 0.16 * math.sin(math.radians(a)), 0), (0.26, 0.08, 0.01),
            rot=(0, 0, a), comps=mesh("Cube", colour(0.45, 0.47, 0.5))) for i, a in enumerate((0, 90, 180, 270))])]), newline=False)

write("PF_BathTowel", obj("PF_BathTowel", comps=clickable((0.4, 0.6, 0.15), (0, -0.25, -0.03)) + [
    {"type": "TowelProps", "fields": {"_clickableObject": ref("", "ClickableObject"), "_animator": ref("Cloth", "Animator")}}], children=[
    obj("Rail", (0, 0, 0.02), (0.03, 0.22, 0.03), rot=(0, 0, 90), comps=mesh("Cylinder", CHROME)),
    obj("Cloth", (0, 0, -0.01), comps=[{"type": "Animator", "fields": {"_controller": "BathTowelAnimator"}}], children=[
        obj("Fabric", (0, -0.25, 0), (0.36, 0.5, 0.02), comps=mesh("Cube", colour(0.35, 0.65, 0.55))),
        obj("Band", (0, -0.42, -0.012), (0.36, 0.05, 0.005), comps=mesh("Cube", WHITE))])]), newline=False)
write("BathTowelAnimator", {
    "name": "BathTowelAnimator", "parameters": [{"name": "Interact", "type": "Trigger"}],
    "clips": [{"name": "TowelIdle", "length": 1.0, "loop": True, "curves": [
                  {"path": "", "property": "localEulerAngles.x", "keys": [[0, 0], [1.0, 0]]}]},
              {"name": "TowelInteract", "length": 0.8, "loop": False, "curves": [
                  {"path": "", "property": "localEulerAngles.x", "keys": [[0, 0], [0.15, -35], [0.35, 20], [0.55, -10], [0.8, 0]]},
                  {"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [0.2, 8], [0.45, -6], [0.8, 0]]}]}],
    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "TowelIdle", "transitions": []},
        {"name": "Interact", "clip": "TowelInteract", "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1, "conditions": []}]}],
        "anyState": [{"to": "Interact", "conditions": [{"parameter": "Interact", "mode": "If"}], "canTransitionToSelf": True}]}]}, "animators", newline=False)

def eye(name, x):
    return obj(name, (x, 0, 0), (0.13, 0.1, 0.05), comps=mesh("Sphere", colour(0.95, 0.95, 0.9), "Unlit"), children=[
        obj("Pupil", (0, 0, -0.5), (0.45, 0.6, 0.5), comps=mesh("Sphere", colour(0.05, 0.05, 0.05), "Unlit"))])
write("PF_VentEyes", obj("PF_VentEyes", comps=clickable((0.65, 0.4, 0.2), (0, 0, -0.05)) + [
    {"type": "Ventilation", "fields": {"_clickable": ref("", "ClickableObject"),
                                       "_skinnedMeshRenderer": ref("Eyes", "SkinnedMeshRenderer"),
                                       "_eyesTransform": ref("Eyes", "Transform")}}], children=[
    obj("Grille", (0, 0, 0.03), (0.62, 0.36, 0.04), comps=mesh("Cube", colour(0.72, 0.72, 0.7))),
    obj("Dark", (0, 0, 0.0), (0.54, 0.28, 0.02), comps=mesh("Cube", colour(0.05, 0.05, 0.06))),
    obj("Eyes", (0, 0, -0.02), comps=[
        {"type": "SkinnedMeshRenderer", "fields": {"_blendShapeNames": ["look", "close", "squeeze"]}},
        {"type": "EyesBlendShapeView", "fields": {"_shapes": ref("Eyes", "SkinnedMeshRenderer"),
                                                  "_eyes": [ref("Eyes/EyeL", "Transform"), ref("Eyes/EyeR", "Transform")],
                                                  "_pupils": [ref("Eyes/EyeL/Pupil", "Transform"), ref("Eyes/EyeR/Pupil", "Transform")],
                                                  "_lookOffset": 0.25}}],
        children=[eye("EyeL", -0.08), eye("EyeR", 0.08)])] + [
    obj("Slat_%d" % i, (0, -0.12 + 0.06 * i, -0.04), (0.56, 0.012, 0.01), comps=mesh("Cube", colour(0.65, 0.65, 0.63))) for i in range(5)]), newline=False)

# --- the bell clip: two struck partials dying away over 1.6 s ---
RATE, SECONDS = 16000, 1.6
frames = bytearray()
for i in range(int(RATE * SECONDS)):
    t = i / RATE
    s = sum(a * math.exp(-t * k) * math.sin(2 * math.pi * f * t) for f, a, k in
            ((880, 0.5, 2.5), (1760, 0.25, 4.0), (2637, 0.15, 6.0), (1320, 0.1, 3.0)))
    s = max(-1.0, min(1.0, s * min(1.0, t / 0.003)))
    frames += struct.pack("<h", int(s * 30000))
wav("content/audio/Bell.wav", RATE, 2, frames)
place("AudioClipsConfig", "Bell", {"Bell": "Bell"}, "configs")

# --- the bathroom: placements, zones ---
PROPS = [
    ("PF_BathSink", "Sink", (-1.5, 0.8, 2.2)),
    ("PF_HandDryer", "HandDryer", (-0.6, 1.55, 2.28)),
    ("PF_BathBells", "Bells", (0.5, 2.75, 2.3)),
    ("PF_BathCloset", "Closet", (-0.6, 2.2, 2.2)),
    ("PF_PaperCloset", "PaperCloset", (5.45, 0.0, 2.15)),
    ("PF_RubberDuck", "Duck", (-1.22, 0.875, 2.12)),
    ("PF_ShampooBottle", "Shampoo", (-1.82, 0.875, 2.25)),
    ("PF_HangingSock", "Sock", (-4.12, 2.15, 2.3)),
    ("PF_ToiletBrush", "ToiletBrush", (-2.95, 0.02, 1.9)),
    ("PF_HangingBulb", "Bulb", (0.2, 4.0, 1.2)),
    ("PF_BathFan", "Fan", (5.2, 3.0, 2.33)),
    ("PF_BathTowel", "Towel", (0.98, 1.75, 2.33)),
    ("PF_VentEyes", "VentEyes", (2.0, 3.0, 2.36)),
]
def zone(name, x, width, weight, component, fields):
    f = {"_width": width, "_weight": weight}
    f.update(fields)
    return obj(name, (x, 0, 0), comps=[{"type": component, "fields": f}])
ZONES = [
    zone("CabinLock", -5.85, 0.8, 4.0, "CabinLockInterestZone",
         {"_toiletHeadCabin": ref("Props/LockedCabin", "ToiletHeadCabin"), "_unlockWeight": -3.0}),
    zone("SkibidiToilet", -6.45, 1.0, 3.0, "SkibidiToiletInterestZone",
         {"_toiletHeadCabin": ref("Props/LockedCabin", "ToiletHeadCabin"),
          "_toiletHeadCabinDoors": ref("Props/LockedCabin/Doors", "ToiletHeadCabinDoors"),
          "_openDoorWeight": -10.0, "_closedDoorWeight": -7.0}),
    zone("Cabin_01", 2.0, 1.4, 3.0, "ToiletCabinInterestZone",
         {"_cabin": ref("Props/Cabin_01", "Cabin"), "_closedDoorWeight": -7.0, "_activatedManCabinWeight": -5.0}),
    zone("Cabin_02", 3.6, 1.4, 3.0, "ToiletCabinInterestZone",
         {"_cabin": ref("Props/Cabin_02", "Cabin"), "_closedDoorWeight": -7.0, "_activatedManCabinWeight": -5.0}),
    zone("Mushrooms", 6.4, 1.2, 3.0, "MushroomsInterestZone",
         {"_mushrooms": ref("Props/Mushrooms_01", "Mushrooms"), "_afterInteractWeight": -4.0}),
    zone("UrinePuddle", -0.9, 1.0, 2.0, "UrineInterestZone",
         {"_urineProps": ref("Props/UrinePuddle_01", "UrineProps"), "_afterInteractWeight": -2.0}),
]
for key, name, at in PROPS:
    place_prop("PF_Bathroom_Location", placement(key, name, at))
for z in ZONES:
    place("PF_Bathroom_Location", "InterestZones/" + z["name"], z)
    place("PF_Bathroom_Location", "InterestZones._interestZones/" + z["name"],
          ref("InterestZones/" + z["name"], z["components"][0]["type"]))
