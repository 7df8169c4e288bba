# Writes the street's old man (beside the ladder) and homeless man (by his pallet over the key) with their
# animators, the carriable key with its configuration entries, the inventory pictures of the key and the
# teeth (whose template the bathroom's floor props write), the homeless man's first prize, and the
# references to them: the old man and the homeless man nested in the street's Props, the key's spawn point
# in its Spawner. The street's extension to the left, where the homeless man sleeps, is hand-kept in its
# base and in content/configs/LocationBorderConfig.json.
from kit import carriable, colour, mesh, obj, outline, particles_with, place, place_prop, place_spawn, place_statable, placement, png, ref, spawn_point, state, v3, write
def shape(name, meshname, pos, scale, color, rot=None, active=True):
    return obj(name, pos, scale, rot, comps=mesh(meshname, color), active=active)
def box(size, center=(0, 0, 0)):
    return {"type": "BoxCollider", "fields": {"_size": v3(*size), "_center": v3(*center)}}
particles = particles_with(("loop", "rate", "speed", "size", "lifetime", "radius", "gravity", "play"), loop=True, rate=6,
                    speed=(0.1, 0.3), size=(0.05, 0.1), lifetime=(0.8, 1.4), radius=0.08, gravity=0.0, duration=1.0,
                    max_particles=40)
def clip(name, length, loop, curves, events=None):
    c = {"name": name, "length": length, "loop": loop,
         "curves": [{"path": p, "property": prop, "keys": keys} for p, prop, keys in curves]}
    if events:
        c["events"] = [{"time": t, "function": f} for t, f in events]
    return c
def trigger_animator(name, default, states, back_to):
    """states: (state name, clip, is triggered); every trigger enters its state from any state; the states
    that are not loops go back to `back_to` at their end."""
    layer_states = []
    for state, c, _ in states:
        transitions = [] if c["loop"] else [{"to": back_to, "hasExitTime": True, "exitTime": 1, "conditions": []}]
        layer_states.append({"name": state, "clip": c["name"], "transitions": transitions})
    triggers = [s for s, _, t in states if t]
    return {"name": name, "parameters": [{"name": s, "type": "Trigger"} for s in triggers],
            "clips": [c for _, c, _ in states],
            "layers": [{"name": "Base Layer", "weight": 1, "defaultState": default, "states": layer_states,
                        "anyState": [{"to": s, "conditions": [{"parameter": s, "mode": "If"}],
                                      "canTransitionToSelf": True} for s in triggers]}]}

SKIN = colour(0.93, 0.76, 0.62)
COAT = colour(0.35, 0.3, 0.25)
WHITE = colour(0.97, 0.97, 0.93)
GUM = colour(0.9, 0.45, 0.5)
WOOD = colour(0.62, 0.45, 0.25)
GOLD = colour(1.0, 0.82, 0.2)

# --- the old man: he sits on a stool beside the ladder; the model is animated, the bubble says "!!" ---
def arm_keys(rest, up):
    return [[0, rest], [0.25, up], [0.5, rest], [0.75, up], [1.0, rest]]
old_states = [
    ("Idle", clip("OldManIdle", 2.0, True, [("Head", "localEulerAngles.z", [[0, 0], [1, 3], [2, 0]])]), False),
    ("Rage", clip("OldManRage", 1.2, False, [
        ("ArmL", "localEulerAngles.z", [[0, 0], [0.2, -130], [0.4, -100], [0.6, -130], [0.8, -100], [1.2, 0]]),
        ("ArmR", "localEulerAngles.z", [[0, 0], [0.2, 130], [0.4, 100], [0.6, 130], [0.8, 100], [1.2, 0]]),
        ("Head", "localEulerAngles.x", [[0, 0], [0.3, -15], [0.6, 10], [0.9, -15], [1.2, 0]])]), True),
    ("Pleased", clip("OldManPleased", 1.6, False, [
        ("ArmR", "localEulerAngles.z", [[0, 0], [0.5, 120], [0.8, 120], [1.2, 0]]),
        ("Head", "localPosition.y", [[0, 1.25], [0.4, 1.3], [0.8, 1.25], [1.2, 1.3], [1.6, 1.25]])],
        events=[(0.8, "InsertTeeth")]), True),
    ("Watch", clip("OldManWatch", 1.5, False, [
        ("Head", "localEulerAngles.y", [[0, 0], [0.4, 40], [0.9, -40], [1.5, 0]])]), True),
]
write("OldManAnimator", trigger_animator("OldManAnimator", "Idle", old_states, "Idle"), "animators")
teeth_shape = lambda name, pos, active: obj(name, pos, active=active, children=[
    shape("Gum", "Cube", (0, 0, 0), (0.12, 0.04, 0.08), GUM), shape("Teeth", "Cube", (0, 0.025, 0), (0.11, 0.02, 0.07), WHITE)])
bubble = obj("Bubble", (0.55, 1.85, -0.05), children=[
    shape("Cloud", "Sphere", (0, 0, 0), (0.62, 0.42, 0.06), WHITE),
    shape("Tail", "Sphere", (-0.22, -0.22, 0), (0.14, 0.12, 0.05), WHITE),
    shape("Bang1", "Cube", (-0.08, 0.04, -0.04), (0.06, 0.18, 0.02), colour(0.85, 0.1, 0.1)),
    shape("Dot1", "Cube", (-0.08, -0.1, -0.04), (0.06, 0.05, 0.02), colour(0.85, 0.1, 0.1)),
    shape("Bang2", "Cube", (0.08, 0.04, -0.04), (0.06, 0.18, 0.02), colour(0.85, 0.1, 0.1)),
    shape("Dot2", "Cube", (0.08, -0.1, -0.04), (0.06, 0.05, 0.02), colour(0.85, 0.1, 0.1))])
old_man = obj("PF_OldMan", layer="Interactable", comps=[
    box((0.8, 1.6, 0.7), (0, 0.8, 0)), {"type": "ClickableObject"}] + outline(["Model/Coat"]) + [
    {"type": "OldMan", "fields": {"_interactableOutline": ref("", "InteractableOutline"), "_effectType": "Blank",
                                  "_clickable": ref("", "ClickableObject"), "_animator": ref("Model", "Animator"),
                                  "_bubble": ref("Bubble", "Transform"), "_teethInHand": ref("Model/ArmR/TeethInHand"),
                                  "_teeth": ref("Model/Head/Teeth")}}],
    children=[
        obj("Stool", children=[shape("Seat", "Cylinder", (0, 0.5, 0), (0.5, 0.04, 0.5), WOOD),
                               shape("Leg", "Cylinder", (0, 0.25, 0), (0.08, 0.25, 0.08), WOOD)]),
        obj("Model", comps=[{"type": "Animator", "fields": {"_controller": "OldManAnimator"}},
                            {"type": "OldManAnimationEvents", "fields": {"_oldMan": ref("", "OldMan")}}], children=[
            shape("Coat", "Cube", (0, 0.85, 0), (0.5, 0.6, 0.32), COAT),
            shape("Legs", "Cube", (0, 0.58, -0.2), (0.42, 0.14, 0.4), colour(0.25, 0.25, 0.3)),
            shape("Shins", "Cube", (0, 0.3, -0.38), (0.38, 0.5, 0.12), colour(0.25, 0.25, 0.3)),
            obj("Head", (0, 1.25, 0), children=[
                shape("Face", "Sphere", (0, 0, 0), (0.3, 0.32, 0.3), SKIN),
                shape("Hair", "Sphere", (0, 0.08, 0.04), (0.31, 0.2, 0.3), colour(0.85, 0.85, 0.85)),
                shape("Beard", "Sphere", (0, -0.12, -0.1), (0.22, 0.16, 0.12), colour(0.9, 0.9, 0.9)),
                shape("Mouth", "Cube", (0, -0.07, -0.15), (0.1, 0.02, 0.02), colour(0.3, 0.1, 0.1)),
                teeth_shape("Teeth", (0, -0.06, -0.15), False)]),
            obj("ArmL", (-0.3, 1.08, 0), children=[shape("Sleeve", "Cube", (0, -0.22, 0), (0.12, 0.46, 0.14), COAT)]),
            obj("ArmR", (0.3, 1.08, 0), children=[shape("Sleeve", "Cube", (0, -0.22, 0), (0.12, 0.46, 0.14), COAT),
                                                  teeth_shape("TeethInHand", (0.02, -0.48, -0.05), False)])]),
        bubble])
write("PF_OldMan", old_man)

# --- the key under the pallet: carriable (kind Key), its pose saved ---
write("PF_Key", obj("PF_Key", layer="Dragable", comps=[
    box((0.26, 0.05, 0.1), (0, 0.025, 0)), {"type": "Rigidbody", "fields": {"_mass": 0.1}},
    ] + carriable("Key", ["Model/Bow", "Model/Shaft"], "Crate"),
    children=[obj("Model", children=[shape("Bow", "Cylinder", (-0.09, 0.025, 0), (0.09, 0.02, 0.09), GOLD),
                                     shape("Shaft", "Cube", (0.03, 0.025, 0), (0.16, 0.025, 0.03), GOLD),
                                     shape("Bit", "Cube", (0.09, 0.025, 0.025), (0.03, 0.025, 0.04), GOLD)]),
              obj("VFX")]))

# --- the homeless man: asleep (hidden until he is rolled) beside his pallet; the key glows under it ---
MAN = colour(0.45, 0.4, 0.3)
BLANKET = colour(0.35, 0.45, 0.3)
homeless_states = [
    ("Sleep", clip("HomelessSleep", 3.0, True, [("Body", "localScale.y", [[0, 0.28], [1.5, 0.31], [3.0, 0.28]])]), False),
    ("Interact", clip("HomelessInteract", 1.267, False, [
        ("Head", "localEulerAngles.z", [[0, 0], [0.3, 25], [0.9, 25], [1.267, 0]]),
        ("Arm", "localEulerAngles.z", [[0, 0], [0.3, -60], [0.6, -40], [0.9, -60], [1.267, 0]])]), True),
    ("Happy", clip("HomelessHappy", 1.9, False, [
        ("Head", "localPosition.y", [[0, 0.2], [0.4, 0.45], [1.5, 0.45], [1.9, 0.2]]),
        ("Arm", "localEulerAngles.z", [[0, 0], [0.4, -120], [0.7, -90], [1.0, -120], [1.3, -90], [1.9, 0]])]), True),
]
write("HomelessAnimator", trigger_animator("HomelessAnimator", "Sleep", homeless_states, "Sleep"), "animators")
MAN_X = -0.75
sleep = particles("SleepParticles", (-0.35, 0.55, 0), colour(0.85, 0.9, 1.0, 0.9), rate=3, speed=(0.15, 0.3),
                  size=(0.06, 0.12), gravity=-0.05, play=True)
homeless = obj("PF_Homeless", layer="Interactable", comps=[
    box((1.3, 0.6, 0.7), (MAN_X, 0.3, 0)), {"type": "ClickableObject"}] + outline(["Man/Body", "Man/Blanket"]) + [
    {"type": "HomelessProps", "fields": {
        "_interactableOutline": ref("", "InteractableOutline"), "_effectType": "Blank",
        "_homelessAnimator": ref("Man", "Animator"), "_homelessClickableObject": ref("", "ClickableObject"),
        "_palletClickableObject": ref("Pallet/Hinge/Boards", "ClickableObject"),
        "_keyGlowFX": ref("KeyGlow", "ParticleSystem"), "_palletPivotTransform": ref("Pallet/Hinge", "Transform"),
        "_needPalletEulerAngle": v3(75, 0, 0), "_objectsSpawnPoint": ref("PrizePoint", "Transform"),
        "_firstPrize": "PF_HomelessPrize_PoliceHat", "_sleepParticles": ref("Man/SleepParticles", "ParticleSystem")}}],
    children=[
        shape("Cardboard", "Cube", (MAN_X, 0.01, 0), (1.35, 0.02, 0.65), colour(0.7, 0.58, 0.4)),
        obj("Man", (MAN_X, 0, 0), active=False, comps=[{"type": "Animator", "fields": {"_controller": "HomelessAnimator"}}],
            children=[shape("Body", "Cube", (0.05, 0.16, 0), (0.9, 0.28, 0.34), MAN),
                      shape("Blanket", "Cube", (0.15, 0.22, -0.01), (0.75, 0.2, 0.4), BLANKET),
                      obj("Head", (-0.52, 0.2, 0), children=[
                          shape("Face", "Sphere", (0, 0, 0), (0.26, 0.26, 0.26), SKIN),
                          shape("Beanie", "Sphere", (-0.04, 0.06, 0), (0.25, 0.18, 0.27), colour(0.7, 0.2, 0.2)),
                          shape("Beard", "Sphere", (0.04, -0.08, -0.08), (0.18, 0.12, 0.12), colour(0.35, 0.25, 0.15))]),
                      obj("Arm", (-0.3, 0.3, -0.15), children=[shape("Sleeve", "Cube", (0.18, 0, 0), (0.36, 0.1, 0.1), MAN)]),
                      sleep]),
        obj("Pallet", (0.55, 0, 0), children=[
            shape("FootL", "Cube", (-0.4, 0.05, 0), (0.1, 0.1, 0.8), WOOD),
            shape("FootR", "Cube", (0.4, 0.05, 0), (0.1, 0.1, 0.8), WOOD),
            obj("Hinge", (0, 0.1, 0.4), children=[
                obj("Boards", (0, 0.03, -0.4), comps=[box((0.95, 0.06, 0.82)), {"type": "ClickableObject"}], children=[
                    shape("Board%d" % i, "Cube", (0, 0, -0.3 + 0.2 * i), (0.95, 0.05, 0.14), colour(0.66, 0.5, 0.3))
                    for i in range(4)] + [shape("Brace", "Cube", (0, -0.02, 0), (0.12, 0.03, 0.8), colour(0.55, 0.4, 0.22))])])]),
        particles("KeyGlow", (0.55, 0.04, 0), colour(1.0, 0.9, 0.4, 0.9), rate=10, speed=(0.05, 0.2), size=(0.04, 0.09),
                  lifetime=(0.5, 0.9), radius=0.1),
        obj("PrizePoint", (MAN_X + 0.1, 0.3, -0.55))])
write("PF_Homeless", homeless)
write("PF_HomelessPrize_PoliceHat", {"name": "PF_HomelessPrize_PoliceHat", "scale": v3(0.3, 0.2, 0.3), "components": [
    {"type": "MeshFilter", "fields": {"_mesh": "Cylinder"}},
    {"type": "MeshRenderer", "fields": {"_color": colour(0.1, 0.15, 0.4)}},
    {"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"_mass": 0.3}},
    {"type": "CustomizationItem", "fields": {"_itemType": "PoliceHat", "_renderer": {"ref": ""},
                                             "_rigidbody": ref("", "Rigidbody")}}]})

# --- inventory pictures ---
def teeth_pixel(x, y):
    if 14 <= x < 50 and 20 <= y < 44:
        if 26 <= y < 38 and (x - 14) % 6 != 0:
            return (245, 245, 235, 255)
        return (230, 115, 128, 255)
    return (0, 0, 0, 0)
png("content/pictures/itemTeeth.png", 64, 64, teeth_pixel)
def key_pixel(x, y):
    ring = 64 <= (x - 18) ** 2 + (y - 32) ** 2 <= 196
    shaft = 30 <= x < 54 and 29 <= y < 35
    bit = (42 <= x < 46 or 49 <= x < 53) and 35 <= y < 42
    return (255, 209, 51, 255) if ring or shaft or bit else (0, 0, 0, 0)
png("content/pictures/itemKey.png", 64, 64, key_pixel)

# --- configuration entries of the key, and the teeth's bag picture ---
place_statable("Key", "PF_Key", [state("Blank", colour(1.0, 0.82, 0.2))], "itemKey")
place("CollectableViewConfig", "Teeth", {"ObjectType": "Teeth", "Sprite": "itemTeeth"}, "configs")

# --- the street: the old man beside the ladder, the homeless man in a spot of his own, the key's spawn point ---
OLD_MAN_AT = (-3.9, 0, 1.8)
HOMELESS_AT = (-12.0, 0, 1.2)
place_prop("PF_Street_Location", placement("PF_OldMan", "OldMan", OLD_MAN_AT))
place_prop("PF_Street_Location", placement("PF_Homeless", "Homeless", HOMELESS_AT))
place_spawn("PF_Street_Location", spawn_point("Key_01", (HOMELESS_AT[0] + 0.55, 0.03, HOMELESS_AT[2]), "street/key_01", "Key"))
