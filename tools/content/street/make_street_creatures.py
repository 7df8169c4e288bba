# Writes the street's rat, pigeon, seed, nest, golden egg and decor (air conditioner, flower, hydrant,
# street light) with their animators and inventory pictures, the configuration entries of the carriable
# kinds (Rat, Seed, GoldenEgg), and the street location's references to them: the rat and pigeon services
# on its root, the props nested in Props and the spawn points in Spawner.
from kit import carriable, colour, mesh, obj, particles_with, place, place_prop, place_statable, placement, png, ref, state, v3, write
def shape(name, meshname, pos, scale, color, rot=None):
    return obj(name, pos, scale, rot, comps=mesh(meshname, color))
particles = particles_with(("count", "loop", "rate", "speed", "size", "lifetime", "radius", "gravity"), count=14,
                    speed=(0.6, 1.4), size=(0.05, 0.09), lifetime=(0.4, 0.7), radius=0.08, gravity=0.0, duration=0.5,
                    max_particles=40)  # a looping one lasts 1 s
def clickable(size, center=(0, 0, 0)):
    return [{"type": "BoxCollider", "fields": {"_size": v3(*size), "_center": v3(*center)}}, {"type": "ClickableObject"}]
def clip(name, length, loop, curves):
    return {"name": name, "length": length, "loop": loop,
            "curves": [{"path": p, "property": prop, "keys": keys} for p, prop, keys in curves]}
def trigger_animator(name, default, states, back_to=None):
    """states: list of (state/trigger name, clip); every trigger enters its state from any state; the
    states that are not loops go back to `back_to` at their end."""
    layer_states = []
    for state, c in states:
        transitions = []
        if back_to and not c["loop"]:
            transitions = [{"to": back_to, "hasExitTime": True, "exitTime": 1, "conditions": []}]
        layer_states.append({"name": state, "clip": c["name"], "transitions": transitions})
    return {"name": name,
            "parameters": [{"name": s, "type": "Trigger"} for s, _ in states],
            "clips": [c for _, c in states],
            "layers": [{"name": "Base Layer", "weight": 1, "defaultState": default, "states": layer_states,
                        "anyState": [{"to": s, "conditions": [{"parameter": s, "mode": "If"}],
                                      "canTransitionToSelf": False} for s, _ in states]}]}

def ellipse_picture(path, rgb, rx, ry, cy=32):
    def pixel(x, y):
        inside = ((x - 32) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1
        return (*rgb, 255) if inside else (0, 0, 0, 0)
    png(path, 64, 64, pixel)

GREY = colour(0.45, 0.42, 0.42)
PINK = colour(0.9, 0.6, 0.65)
GOLD = colour(1.0, 0.8, 0.15)
GROUND = "EnvironmentCollider"

def carried(kind, collider, mass, extra_comps, savable=False):
    """The components of a carriable world prop of `kind` on its root, its model's body its view."""
    return ([collider, {"type": "Rigidbody", "fields": {"_mass": mass}}] +
            carriable(kind, ["Model/Body"], collider=collider["type"], savable=savable) + extra_comps)

# --- the rat: runs kinematic along the street; the model shrinks when it dies ---
write("RatAnimator", trigger_animator("RatAnimator", "Idle1", [
    ("Idle1", clip("RatIdle1", 1.2, True, [("Model/Head", "localPosition.y", [[0, 0.06], [0.6, 0.08], [1.2, 0.06]])])),
    ("Idle2", clip("RatIdle2", 1.0, True, [("Model/Tail", "localEulerAngles.y", [[0, -20], [0.5, 20], [1.0, -20]])])),
    ("Run", clip("RatRun", 0.3, True, [("Model/Body", "localPosition.y", [[0, 0.05], [0.15, 0.08], [0.3, 0.05]]),
                                         ("Model/Tail", "localEulerAngles.y", [[0, -35], [0.15, 35], [0.3, -35]])]))]),
    "animators")
rat = obj("PF_Rat", layer="Dragable", comps=carried(
    "Rat", {"type": "BoxCollider", "fields": {"_size": v3(0.42, 0.16, 0.18), "_center": v3(0, 0.08, 0)}}, 0.3, [
        {"type": "Animator", "fields": {"_controller": "RatAnimator"}},
        {"type": "Rat", "fields": {"_animator": ref("", "Animator"), "_collectable": ref("", "Collectable"),
                                   "_dieVFX": ref("VFX/Die", "ParticleSystem"), "_renderer": ref("Model")}}]),
    children=[obj("Model", children=[
        shape("Body", "Sphere", (0, 0.07, 0), (0.32, 0.13, 0.15), GREY),
        shape("Head", "Sphere", (-0.18, 0.06, 0), (0.13, 0.1, 0.1), GREY),
        shape("Nose", "Sphere", (-0.25, 0.06, 0), (0.03, 0.03, 0.03), PINK),
        shape("EarL", "Sphere", (-0.15, 0.12, 0.04), (0.05, 0.06, 0.02), PINK),
        shape("EarR", "Sphere", (-0.15, 0.12, -0.04), (0.05, 0.06, 0.02), PINK),
        obj("Tail", (0.16, 0.05, 0), children=[shape("Tip", "Cylinder", (0.14, 0, 0), (0.02, 0.14, 0.02), PINK, rot=(0, 0, 80))])]),
        obj("VFX", children=[particles("Die", (0, 0.1, 0), colour(0.6, 0.2, 0.2), 18)])])
rat["components"][1]["fields"]["_isKinematic"] = True
write("PF_Rat", rat)

# --- the pigeon and its seed ---
def wing_clip(name, length, loop, flap):
    return clip(name, length, loop, [("Model/WingL", "localEulerAngles.x", [[0, 0], [length / 2, flap], [length, 0]]),
                                     ("Model/WingR", "localEulerAngles.x", [[0, 0], [length / 2, -flap], [length, 0]])])
pigeon_states = [
    ("Idle", clip("PigeonIdle", 2.0, False, [("Model/Head", "localPosition.y", [[0, 0.2], [1, 0.21], [2, 0.2]])])),
    ("Idle_2", clip("PigeonPeck", 1.333, False, [("Model/Head", "localEulerAngles.z", [[0, 0], [0.3, 40], [0.6, 0], [0.9, 40], [1.333, 0]])])),
    ("Idle_3", clip("PigeonLook", 1.2, False, [("Model/Head", "localEulerAngles.y", [[0, 0], [0.4, 40], [0.8, -40], [1.2, 0]])])),
    ("Idle_4", wing_clip("PigeonStretch", 2.0, False, 25)),
    ("Fly", wing_clip("PigeonFly", 1.2, False, 70)),
    ("Walk_1", clip("PigeonWalk1", 0.667, False, [("Model/Head", "localPosition.x", [[0, -0.08], [0.33, -0.12], [0.667, -0.08]])])),
    ("Walk_2", clip("PigeonWalk2", 0.667, False, [("Model/Body", "localPosition.y", [[0, 0.1], [0.33, 0.12], [0.667, 0.1]])])),
    ("FlyLoop", wing_clip("PigeonFlyLoop", 0.3, True, 70)),
]
write("PigeonAnimator", trigger_animator("PigeonAnimator", "Idle", pigeon_states, back_to="Idle"), "animators")
# The walks of the idle cycle turn the pigeon's yaw to direction × −90: its model looks along local −x.
def pigeon_model(body_color):
    return obj("Model", children=[
        shape("Body", "Sphere", (0, 0.1, 0), (0.24, 0.16, 0.14), body_color),
        shape("Head", "Sphere", (-0.1, 0.2, 0), (0.09, 0.09, 0.09), colour(0.35, 0.4, 0.5)),
        shape("Beak", "Sphere", (-0.15, 0.2, 0), (0.04, 0.02, 0.02), colour(0.9, 0.7, 0.3)),
        shape("WingL", "Sphere", (0.02, 0.12, 0.07), (0.16, 0.04, 0.08), colour(0.5, 0.55, 0.62)),
        shape("WingR", "Sphere", (0.02, 0.12, -0.07), (0.16, 0.04, 0.08), colour(0.5, 0.55, 0.62))])
PIGEON = colour(0.55, 0.58, 0.66)
write("PF_Pigeon", obj("PF_Pigeon", comps=[
    {"type": "SphereCollider", "fields": {"_isTrigger": True, "_radius": 0.18, "_center": v3(0, 0.14, 0)}},
    {"type": "Rigidbody", "fields": {"_isKinematic": True, "_useGravity": False}},
    {"type": "ClickableObject"},
    {"type": "Animator", "fields": {"_controller": "PigeonAnimator"}},
    {"type": "PigeonAnimator", "fields": {"_animator": ref("", "Animator"), "_speed": 0.25}},
    {"type": "PigeonController", "fields": {"_animator": ref("", "PigeonAnimator"), "_seedPrefab": "PF_Seed",
                                            "_seedSpanwPoint": ref("SeedPoint", "Transform"),
                                            "_collider": ref("", "SphereCollider"),
                                            "_clickableObject": ref("", "ClickableObject")}}],
    children=[pigeon_model(PIGEON), obj("SeedPoint", (0, 0.3, 0))]))

SEED = colour(0.85, 0.7, 0.35)
write("PF_Seed", obj("PF_Seed", layer="Dragable", comps=carried(
    "Seed", {"type": "SphereCollider", "fields": {"_radius": 0.06}}, 0.05, [
        {"type": "Seed", "fields": {"_glowEffect": ref("VFX/Glow", "ParticleSystem"), "_rigidbody": ref("", "Rigidbody")}}]),
    children=[obj("Model", children=[shape("Body", "Sphere", (0, 0, 0), (0.1, 0.07, 0.07), SEED)]),
              obj("VFX", children=[particles("Glow", (0, 0, 0), colour(1, 0.95, 0.6, 0.9), 0, True, 8, (0.05, 0.15),
                                             (0.04, 0.08), (0.5, 0.9), 0.08, duration=1.0)])]))

# --- the golden egg: carriable, its pose saved under the id the nest gives it ---
write("PF_GoldenEgg", obj("PF_GoldenEgg", layer="Dragable", comps=carried(
    "GoldenEgg", {"type": "SphereCollider", "fields": {"_radius": 0.12}}, 0.2, [
        {"type": "GoldenEgg", "fields": {"_glowEffect": ref("VFX/Glow", "ParticleSystem"), "_rigidbody": ref("", "Rigidbody")}}],
    savable=True),
    children=[obj("Model", children=[shape("Body", "Sphere", (0, 0, 0), (0.2, 0.26, 0.2), GOLD)]),
              obj("VFX", children=[particles("Glow", (0, 0, 0), colour(1, 0.9, 0.3, 0.9), 0, True, 24, (0.1, 0.35),
                                             (0.08, 0.16), (0.6, 1.0), 0.15, duration=1.0)])]))

# --- the nest on its pole: whole eggs inside, broken eggs and two pigeons hidden ---
EGG = colour(0.92, 0.9, 0.82)
TWIGS = colour(0.45, 0.3, 0.15)
NEST_HEIGHT = 3.2
hidden_pigeons = [obj("Pigeon%d" % i, (0.3 * (1 if i == 1 else -1), NEST_HEIGHT + 0.2, 0.1), active=False,
                      comps=[{"type": "Animator", "fields": {"_controller": "PigeonAnimator"}}],
                      children=[pigeon_model(PIGEON)]) for i in (1, 2)]
nest = obj("PF_Nest", children=[
    shape("Pole", "Cylinder", (0, NEST_HEIGHT / 2 - 0.1, 0.15), (0.1, NEST_HEIGHT / 2 - 0.1, 0.1), colour(0.35, 0.35, 0.38)),
    obj("Nest", (0, NEST_HEIGHT, 0), comps=[
        {"type": "BoxCollider", "fields": {"_size": v3(0.9, 0.4, 0.9), "_center": v3(0, 0.05, 0)}},
        {"type": "Nest", "fields": {
            "_regularEggLeft": ref("Nest/EggLeft", "Transform"), "_regularEggRight": ref("Nest/EggRight", "Transform"),
            "_brokenEggLeft": ref("BrokenEggLeft", "Transform"), "_brokenEggRight": ref("BrokenEggRight", "Transform"),
            "_debrisParticles": ref("Debris", "ParticleSystem"), "_goldenEggPrefab": "PF_GoldenEgg",
            "_goldenEggParent": ref("GoldenEggParent", "Transform"),
            "_pigeonsAnimators": [ref("Pigeon1", "Animator"), ref("Pigeon2", "Animator")]}}],
        children=[shape("Bowl", "Cylinder", (0, 0, 0), (0.7, 0.12, 0.7), TWIGS),
                  shape("Rim", "Cylinder", (0, 0.1, 0), (0.8, 0.06, 0.8), colour(0.5, 0.35, 0.18)),
                  shape("EggLeft", "Sphere", (-0.12, 0.18, 0), (0.14, 0.18, 0.14), EGG),
                  shape("EggRight", "Sphere", (0.12, 0.18, 0), (0.14, 0.18, 0.14), EGG)]),
    obj("BrokenEggLeft", (-0.5, 0.05, 0), active=False, children=[
        shape("Shell", "Sphere", (0, 0.02, 0), (0.16, 0.08, 0.16), EGG),
        shape("Yolk", "Sphere", (0, 0.01, 0.1), (0.12, 0.02, 0.12), colour(1, 0.75, 0.1))]),
    obj("BrokenEggRight", (0.5, 0.05, 0), active=False, children=[
        shape("Shell", "Sphere", (0, 0.02, 0), (0.16, 0.08, 0.16), EGG),
        shape("Yolk", "Sphere", (0, 0.01, 0.1), (0.12, 0.02, 0.12), colour(1, 0.75, 0.1))]),
    particles("Debris", (0, 0.2, 0), TWIGS, 24, speed=(1.5, 3.0), size=(0.05, 0.1), gravity=1.0),
    obj("GoldenEggParent"),
] + hidden_pigeons)
write("PF_Nest", nest)

# --- the decor ---
write("AirConditionerAnimator", trigger_animator("AirConditionerAnimator", "On", [
    ("On", clip("AirConditionerOn", 0.5, True, [("Fan", "localEulerAngles.z", [[0, 0], [0.5, 359]])])),
    ("Off", clip("AirConditionerOff", 1.0, True, [("Fan", "localEulerAngles.z", [[0, 0], [1.0, 0]])]))]), "animators")
# The air conditioner starts on: its air flows from the start.
air_flow = particles("AirFlow", (0, -0.4, -0.6), colour(0.85, 0.95, 1.0, 0.6), 0, True, 10, (0.4, 0.8), (0.05, 0.1), duration=1.0)
air_flow["components"][0]["fields"]["_playOnAwake"] = True
write("PF_AirConditioner", obj("PF_AirConditioner", scale=(0.9, 0.6, 0.45), comps=mesh("Cube", colour(0.85, 0.86, 0.88)) + clickable((1, 1, 1)) + [
    {"type": "Animator", "fields": {"_controller": "AirConditionerAnimator"}},
    {"type": "AirConditioner", "fields": {"_clickable": ref("", "ClickableObject"), "_animator": ref("", "Animator"),
                                          "_airFlowParticles": ref("AirFlow", "ParticleSystem")}}],
    children=[obj("Fan", (0, 0, -0.51), children=[shape("Blade", "Cube", (0, 0, 0), (0.7, 0.12, 0.02), colour(0.3, 0.32, 0.35)),
                                                  shape("Blade2", "Cube", (0, 0, 0), (0.12, 0.7, 0.02), colour(0.3, 0.32, 0.35))]),
              air_flow]))
write("PF_Flower", obj("PF_Flower", comps=clickable((0.5, 1.0, 0.5), (0, 0.5, 0)) + [
    {"type": "Flower", "fields": {"_clickable": ref("", "ClickableObject")}}], children=[
    shape("Pot", "Cylinder", (0, 0.15, 0), (0.35, 0.15, 0.35), colour(0.7, 0.35, 0.2)),
    shape("Stem", "Cylinder", (0, 0.5, 0), (0.04, 0.25, 0.04), colour(0.2, 0.6, 0.2)),
    shape("Bloom", "Sphere", (0, 0.8, 0), (0.28, 0.2, 0.28), colour(0.95, 0.3, 0.5)),
    shape("Heart", "Sphere", (0, 0.82, -0.1), (0.1, 0.1, 0.05), colour(1, 0.85, 0.2))]))
RED = colour(0.8, 0.15, 0.12)
write("PF_Hydrant", obj("PF_Hydrant", layer="Interactable", comps=clickable((0.4, 0.8, 0.4), (0, 0.4, 0)) + [
    {"type": "MeshOutline", "enabled": False, "fields": {"_renderers": [ref("Body", "MeshRenderer")]}},
    {"type": "InteractableOutline", "fields": {"_renderers": [ref("Body", "MeshRenderer")], "_outline": ref("", "MeshOutline")}},
    {"type": "Hydrant", "fields": {"_interactableOutline": ref("", "InteractableOutline"), "_effectType": "Water",
                                   "_id": "", "_type": "Blank", "_updateType": "Rare",
                                   "_clickable": ref("", "ClickableObject")}}], children=[
    shape("Body", "Cylinder", (0, 0.35, 0), (0.3, 0.35, 0.3), RED),
    shape("Cap", "Sphere", (0, 0.72, 0), (0.32, 0.18, 0.32), RED),
    shape("NozzleL", "Cylinder", (-0.2, 0.45, 0), (0.1, 0.06, 0.1), RED, rot=(0, 0, 90)),
    shape("NozzleR", "Cylinder", (0.2, 0.45, 0), (0.1, 0.06, 0.1), RED, rot=(0, 0, 90))]))
LIGHT = colour(1.0, 0.92, 0.55)
write("PF_StreetLight", obj("PF_StreetLight", children=[
    shape("Pole", "Cylinder", (0, 1.5, 0), (0.1, 1.5, 0.1), colour(0.2, 0.22, 0.25)),
    shape("Arm", "Cube", (-0.3, 2.95, 0), (0.7, 0.06, 0.06), colour(0.2, 0.22, 0.25)),
    obj("Head", (-0.6, 2.85, 0), comps=clickable((0.45, 0.3, 0.35)) + [
        {"type": "StreetLight", "fields": {"_lightContainer": ref("Head/Light"), "_bulbLightFX": ref("Head/Light/BulbGlow"),
                                           "_clickable": ref("Head", "ClickableObject")}}], children=[
        shape("Shade", "Cube", (0, 0.05, 0), (0.4, 0.12, 0.3), colour(0.25, 0.27, 0.3)),
        obj("Light", children=[
            shape("Bulb", "Sphere", (0, -0.05, 0), (0.16, 0.12, 0.16), LIGHT),
            obj("BulbGlow", children=[shape("Halo", "Sphere", (0, -0.05, 0), (0.35, 0.28, 0.35), colour(1.0, 0.95, 0.6, 0.35))]),
            shape("Beam", "Cylinder", (0, -1.4, 0), (0.9, 1.3, 0.9), colour(1.0, 0.95, 0.6, 0.08))])])]))

# --- inventory pictures and the carriable kinds' configuration ---
ellipse_picture("content/pictures/itemRat.png", (115, 108, 108), 26, 14)
ellipse_picture("content/pictures/itemSeed.png", (217, 178, 90), 20, 13)
ellipse_picture("content/pictures/itemGoldenEgg.png", (255, 204, 38), 20, 26)

for kind, template, rgb in [("Rat", "PF_Rat", (0.45, 0.42, 0.42)), ("Seed", "PF_Seed", (0.85, 0.7, 0.35)),
                            ("GoldenEgg", "PF_GoldenEgg", (1.0, 0.8, 0.15))]:
    place_statable(kind, template, [state("Blank", colour(*rgb))], "item" + kind)

# --- the street: services on the root, props nested in Props, spawn points in Spawner ---
STREET = "PF_Street_Location"
for component in [
        {"type": "RatServiceInstaller", "fields": {"_ratPrefab": "PF_Rat", "_ratSpawnPoint": ref("Spawner/RatSpawnPoint", "Transform")}},
        {"type": "PigeonSpawnService", "fields": {"_pigeonPrefab": "PF_Pigeon"}},
        {"type": "PigeonSpawnServiceInstaller", "fields": {"_pigeonSpawnService": ref("", "PigeonSpawnService")}}]:
    place(STREET, component["type"], component)
# The nest lands on the pavement in front of its pole.
place(STREET, "Points/NestDropPoint.position", {"position": v3(2.5, 0, 0.5)})
for name, template, pos in [("Nest", "PF_Nest", (2.5, 0, 1.9)), ("AirConditioner", "PF_AirConditioner", (-4.5, 2.4, 1.95)),
                            ("Flower", "PF_Flower", (9.4, 0, 1.9)), ("Hydrant", "PF_Hydrant", (-3.3, 0, 1.7)),
                            ("StreetLight", "PF_StreetLight", (10.8, 0, 1.7))]:
    place_prop(STREET, placement(template, name, pos))
# Clear of the car: the rat runs in front of it.
place(STREET, "Spawner/RatSpawnPoint", obj("RatSpawnPoint", (10.5, 0, -0.3)))
for i, pos in enumerate([(-3.6, 0, 0.9), (1.0, 0, -0.8), (8.0, 0, -0.9)], 1):
    place(STREET, "Spawner/PigeonSpawnPoint_%02d" % i, obj("PigeonSpawnPoint_%02d" % i, pos, comps=[{"type": "PigeonSpawnPoint"}]))
