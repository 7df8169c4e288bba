# Puts the need visualisers on the cat: their clips (and the bored idle action with its trigger) into
# content/animators/CatAnimator.json, the five idle visualisers and the dirt visualiser with its stench and
# flies into content/templates/PF_Cat_Physical.json, the dirt material on the cat's body parts, and the three
# dirt masks content/pictures/dirtMask{1,2,3}.png.
import copy, random
from kit import place, png, ref, source

# --- the clips: variants of the animator's hand-kept clips ---
animator = source("tools/content/bases/animators/CatAnimator.json")
clips = {c["name"]: c for c in animator["clips"] if isinstance(c, dict)}

def variant(base, name, length=None, changes=()):
    c = copy.deepcopy(clips[base])
    c["name"] = name
    if length:
        scale = length / c["length"]
        c["length"] = length
        for curve in c.get("curves", []):
            curve["keys"] = [[k[0] * scale, k[1]] for k in curve["keys"]]
        for e in c.get("events", []):
            e["time"] *= scale
    for path, prop, keys in changes:
        curves = [cv for cv in c.setdefault("curves", []) if not (cv["path"] == path and cv["property"] == prop)]
        curves.append({"path": path, "property": prop, "keys": keys})
        c["curves"] = curves
    return c

L = 2.0
new = [
    variant("Idle", "Idle_Bored_1", 1.6, [("Body/Head", "localEulerAngles.y", [[0, 0], [0.4, 25], [0.8, -25], [1.2, 25], [1.6, 0]])]),
    # toilet: shifting from foot to foot
    variant("Idle", "Idle_Toilet", L, [("Body", "localPosition.x", [[0, 0], [0.5, 0.03], [1, 0], [1.5, -0.03], [2, 0]])]),
    variant("Idle", "Idle_Toilet_Action", 1.2, [("Body", "localEulerAngles.z", [[0, 0], [0.3, 8], [0.6, -8], [0.9, 8], [1.2, 0]])]),
    # washing: scratching itself
    variant("Idle", "Idle_Dirty", L, [("Body/Head", "localEulerAngles.z", [[0, 0], [0.5, 10], [1, -10], [1.5, 10], [2, 0]])]),
    variant("Scratch", "Idle_Dirty_Action", 1.0),
    # satiety: bent forward, head low
    variant("Idle", "Idle_Hungry", L, [("Body", "localEulerAngles.x", [[0, 10], [2, 10]]), ("Body/Head", "localEulerAngles.x", [[0, 15], [1, 20], [2, 15]])]),
    variant("Idle", "Idle_Hungry_Action", 1.4, [("Body", "localEulerAngles.x", [[0, 10], [0.4, 20], [0.8, 5], [1.4, 10]])]),
    # energy: sagging, nodding off
    variant("Idle", "Idle_Tired", L, [("Body", "localPosition.y", [[0, 0.46], [1, 0.45], [2, 0.46]]), ("Body/Head", "localEulerAngles.x", [[0, 20], [1, 28], [2, 20]])]),
    variant("Idle", "Idle_Tired_Action", 1.8, [("Body/Head", "localEulerAngles.x", [[0, 20], [0.9, 40], [1.2, 5], [1.8, 20]])]),
    variant("Walk", "Walk_Tired", 1.1, [("Body", "localPosition.y", [[0, 0.47], [0.55, 0.49], [1.1, 0.47]])]),
    variant("Walk", "Run_Tired", 1.1),
    # mood: head hanging, a sigh
    variant("Idle", "Idle_Sad", L, [("Body/Head", "localEulerAngles.x", [[0, 18], [2, 18]])]),
    variant("Idle", "Idle_Sad_Action", 1.5, [("Body", "localPosition.y", [[0, 0.5], [0.5, 0.53], [1.0, 0.47], [1.5, 0.5]])]),
]
ANIMATOR = "CatAnimator"
for c in new:
    c["loop"] = not c["name"].endswith("_Action") and c["name"] != "Idle_Bored_1"
    place(ANIMATOR, "clip/" + c["name"], c, "animators")
place(ANIMATOR, "parameter/Idle_Action", {"name": "Idle_Action", "type": "Trigger"}, "animators")
place(ANIMATOR, "state/Idle_Bored_1", {"name": "Idle_Bored_1", "clip": "Idle_Bored_1",
                                       "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1, "conditions": []}]},
      "animators")
place(ANIMATOR, "Idle/transition/Idle_Bored_1", {"to": "Idle_Bored_1", "conditions": [{"parameter": "Idle_Action", "mode": "If"}]},
      "animators")

# --- the dirt masks: red blotches, more of them for each level ---
random.seed(5)
SIZE = 64
blots = [(random.uniform(0, SIZE), random.uniform(0, SIZE), random.uniform(3, 9)) for _ in range(60)]
for level, count in ((1, 12), (2, 30), (3, 60)):
    pixels = []
    for y in range(SIZE):
        for x in range(SIZE):
            v = 0.0
            for bx, by, r in blots[:count]:
                dx = min(abs(x - bx), SIZE - abs(x - bx))
                dy = min(abs(y - by), SIZE - abs(y - by))
                d = (dx * dx + dy * dy) ** 0.5
                v = max(v, 1.0 - d / r)
            v = max(0.0, min(1.0, v * 1.6))
            pixels.append((int(v * 255), 0, 0, 255))
    png("content/pictures/dirtMask%d.png" % level, SIZE, SIZE, lambda x, y: pixels[y * SIZE + x])

# --- the cat: each visualiser on an object of its own (the wardrobe switches the washing ones off), the
# dirt material on the body parts, the stench and the flies on the body ---
CAT = "PF_Cat_Physical"

def idle(kind, need, name, extra=None):
    fields = {"_propertyType": need, "_animator": ref("Animated", "Animator"),
              "_newIdleAnimation": "Idle_" + name, "_newIdleActionAnimation": "Idle_%s_Action" % name,
              "_catFollowCamera": ref("", "CatFollowCamera")}
    fields.update(extra or {})
    return {"type": kind, "fields": fields}

DIRTY = ["Body/Torso", "Body/Belly", "Head/Skull", "ArmL/Arm", "ArmR/Arm", "LegL/Leg", "LegR/Leg"]
visualizers = {
    "WashingVisualizer": idle("CatWashingVisualizer", "Washing", "Dirty"),
    "DirtVisualizer": {"type": "CatDirtVisualizer", "fields": {
        "_propertyType": "Washing",
        "_renderers": [ref("Ragdoll/" + p, "MeshRenderer") for p in DIRTY],
        "_dirtSet": [{"Level": l, "DirtTexture": "dirtMask%d" % l} for l in (1, 2, 3)],
        "_dirtLevelRangeSet": [{"Level": 3, "ValueRange": {"x": 0, "y": 30}}, {"Level": 2, "ValueRange": {"x": 31, "y": 55}},
                               {"Level": 1, "ValueRange": {"x": 56, "y": 80}}],
        "_stenchParticle": ref("Ragdoll/Body/Stench", "ParticleSystem"),
        "_flyParticle": ref("Ragdoll/Body/Flies", "ParticleSystem"),
        "_fles": ref("Ragdoll/Body/Flies/Swarm", "ParticleSystem")}},
    "ToiletVisualizer": idle("CatToiletVisualizer", "Toilet", "Toilet"),
    "HungryVisualizer": idle("CatHungryVisualizer", "Satiety", "Hungry"),
    "TiredVisualizer": idle("CatTiredVisualizer", "Energy", "Tired", {"_newWalkAnimation": "Walk_Tired", "_newRunAnimation": "Run_Tired"}),
    "MoodVisualizer": idle("CatMoodVisualizer", "Mood", "Sad"),
}
for name, component in visualizers.items():
    place(CAT, name, {"name": name, "components": [component]})
for path in DIRTY:
    place(CAT, "Ragdoll/%s._shader" % path, {"_shader": "Dirt"})
place(CAT, "Ragdoll/Body/Stench", {"name": "Stench", "layer": "Cat", "position": {"x": 0, "y": 0.25, "z": 0}, "components": [{"type": "ParticleSystem", "fields": {
    "_playOnAwake": False, "_loop": True, "_duration": 1.0, "_maxParticles": 30, "_rateOverTime": 8,
    "_startLifetime": {"x": 1.2, "y": 1.8}, "_startSpeed": {"x": 0.2, "y": 0.4}, "_startSize": {"x": 0.08, "y": 0.14},
    "_startColor": {"r": 0.45, "g": 0.65, "b": 0.1, "a": 0.8}, "_endColor": {"r": 0.5, "g": 0.6, "b": 0.2, "a": 0},
    "_gravityModifier": -0.05, "_shape": "Cone", "_angle": 15, "_radius": 0.15}}]})
place(CAT, "Ragdoll/Body/Flies", {"name": "Flies", "layer": "Cat", "position": {"x": 0, "y": 0.35, "z": 0}, "components": [{"type": "ParticleSystem", "fields": {
    "_playOnAwake": False, "_loop": True, "_duration": 1.0, "_maxParticles": 0, "_rateOverTime": 0}}],
    "children": [{"name": "Swarm", "layer": "Cat", "components": [{"type": "ParticleSystem", "fields": {
        "_playOnAwake": False, "_loop": True, "_duration": 1.0, "_maxParticles": 0, "_rateOverTime": 12,
        "_startLifetime": {"x": 0.8, "y": 1.6}, "_startSpeed": {"x": 0.4, "y": 0.9}, "_startSize": {"x": 0.05, "y": 0.07},
        "_startColor": {"r": 0.05, "g": 0.05, "b": 0.05, "a": 1}, "_endColor": {"r": 0.05, "g": 0.05, "b": 0.05, "a": 1},
        "_shape": "Sphere", "_radius": 0.35}}]}]})
# The swing puts the cat's drawn parts on its own layer: the stench and the flies go with them.
for path in ("Ragdoll/Body/Stench", "Ragdoll/Body/Flies"):
    place(CAT, "_rendererObjects/" + path, ref(path, "Transform"))
