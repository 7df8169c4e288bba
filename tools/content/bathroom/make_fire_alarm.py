# Writes the bathroom's fire alarm with its hose cabinet (content/templates/PF_FireAlarm.json), the lamps'
# blinking animator (content/animators/FireAlarmLampAnimator.json), the siren (content/audio/FireAlarm.wav)
# and its placement in the bathroom, wired to the room's bells.
import math
from kit import colour, mesh, obj, place_prop, placement, ref, v3, wav, write

RED = colour(0.85, 0.08, 0.06)
DARK_RED = colour(0.55, 0.04, 0.03)
GLASS = colour(0.85, 0.9, 0.95, 0.55)
CHROME = colour(0.7, 0.72, 0.75)
LAMP = colour(1.0, 0.35, 0.1)

# Where the alarm sits in the bathroom: on the back wall left of the sink; the cabinet further left, so
# the hose slides out and sprays towards the room's middle, the way the cat is blown.
ALARM_POSITION = (-2.4, 1.55, 2.34)
CABINET_OFFSET = (-1.3, 0.05, 0.02)
HOSE_OUT = 0.9  # how far the hose slides out, in world x

def lamp(name, x):
    return obj(name, (x, 0.34, 0), comps=mesh("Sphere", DARK_RED), scale=(0.1, 0.1, 0.1), children=[
        obj("Glow", (0, 0, 0), (1.3, 1.3, 1.3), comps=mesh("Sphere", LAMP) + [
            {"type": "Animator", "enabled": False, "fields": {"_controller": "FireAlarmLampAnimator"}}])])

alarm = obj("Alarm", comps=[
    {"type": "BoxCollider", "fields": {"_size": v3(0.5, 0.55, 0.3), "_center": v3(0, 0, -0.1)}},
    {"type": "ClickableObject"},
    {"type": "FireAlarm", "fields": {
        "_clickableObject": ref("Alarm", "ClickableObject"),
        "_fireAlarmCase": ref("Alarm/Case", "Transform"),
        "_fireAlarmButton": ref("Alarm/Button", "Transform"),
        "_finishButtonTransform": ref("Alarm/ButtonFinish", "Transform"),
        "_fireAlarmAnimators": [ref("Alarm/LampLeft/Glow", "Animator"), ref("Alarm/LampRight/Glow", "Animator")],
        "_needCatDistancePoint": ref("Alarm/NeedCatPoint", "Transform")}}], children=[
    obj("Box", (0, 0, 0), (0.4, 0.45, 0.1), comps=mesh("Cube", RED)),
    obj("Button", (-0.03, 0, -0.07), (0.12, 0.12, 0.06), comps=mesh("Cylinder", CHROME), rot=(90, 0, 0)),
    obj("ButtonFinish", (0.03, 0, -0.07)),
    # Hinged at the box's left edge; the glass lies over the front at (0, -90, 0) and stands open at (0, 0, 0).
    obj("Case", (-0.2, 0, -0.07), rot=(0, -90, 0), children=[
        obj("Glass", (0, 0, -0.2), (0.02, 0.4, 0.4), comps=mesh("Cube", GLASS))]),
    lamp("LampLeft", -0.13), lamp("LampRight", 0.13),
    obj("NeedCatPoint", (1.2, -1.55, -2.0)),
])

cabinet = obj("HoseCabinet", CABINET_OFFSET, comps=[{"type": "FireHose", "fields": {
    "_door": ref("HoseCabinet/Door", "Transform"), "_openDoorDuration": 0.6,
    "_hose": "HoseCabinet/Hose", "_finishTransform": ref("HoseCabinet/HoseFinish", "Transform"),
    "_moveHoseDuration": 1.5, "_waterFX": [ref("HoseCabinet/Hose/Nozzle/Water", "ParticleSystem")]}}], children=[
    obj("Box", (0, 0, 0.05), (0.8, 0.8, 0.2), comps=mesh("Cube", RED)),
    obj("Reel", (0, 0, -0.06), (0.5, 0.05, 0.5), rot=(90, 0, 0), comps=mesh("Cylinder", DARK_RED)),
    # Hinged at the right edge, opening outwards to (0, -60, 0).
    obj("Door", (0.4, 0, -0.06), children=[
        obj("Panel", (-0.4, 0, 0), (0.8, 0.8, 0.03), comps=mesh("Cube", colour(0.75, 0.12, 0.1)))]),
    obj("Hose", (0, -0.1, -0.1), active=False, children=[
        obj("Pipe", (0, 0, 0), (0.09, 0.35, 0.09), rot=(0, 0, 90), comps=mesh("Cylinder", colour(0.2, 0.2, 0.22))),
        obj("Nozzle", (0.38, 0, 0), (0.07, 0.07, 0.07), comps=mesh("Sphere", CHROME), children=[
            obj("Water", (1.0, 0, 0), comps=[{"type": "ParticleSystem", "fields": {
                "_duration": 0.2, "_loop": True, "_playOnAwake": False, "_maxParticles": 160,
                "_startLifetime": {"x": 0.5, "y": 0.8}, "_startSpeed": {"x": 4, "y": 6},
                "_startSize": {"x": 0.06, "y": 0.12}, "_startColor": colour(0.55, 0.8, 1, 0.9),
                "_endColor": colour(0.8, 0.9, 1, 0), "_bursts": [{"Time": 0, "Count": 24}],
                "_shape": "Cone", "_radius": 0.03}}])])]),
    obj("HoseFinish", (HOSE_OUT, -0.1, -0.1)),
])

template = obj("PF_FireAlarm", children=[alarm, cabinet])
write("PF_FireAlarm", template, newline=False)

# The lamps blink twice a second while enabled.
animator = {
    "name": "FireAlarmLampAnimator", "parameters": [],
    "clips": [{"name": "Blink", "length": 0.5, "loop": True, "curves": [
        {"path": "", "property": "localScale." + a, "keys": [[0, 1.3], [0.24, 1.3], [0.25, 0.2], [0.49, 0.2], [0.5, 1.3]]}
        for a in "xyz"]}],
    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Blink",
                "states": [{"name": "Blink", "clip": "Blink", "transitions": []}], "anyState": []}]}
write("FireAlarmLampAnimator", animator, "animators", newline=False)

# The siren: a wail rising and falling between 600 and 1300 Hz every 2 s, for 14 s (longer than the alarm).
RATE, SECONDS = 8000, 14.0
frames = bytearray()
phase = 0.0
for i in range(int(RATE * SECONDS)):
    t = i / RATE
    sweep = 0.5 - 0.5 * math.cos(2 * math.pi * t / 2.0)
    phase += 2 * math.pi * (600 + 700 * sweep) / RATE
    fade = min(1.0, t / 0.05, (SECONDS - t) / 0.2)
    sample = 0.55 * fade * (math.sin(phase) + 0.25 * math.sin(2 * phase))
    frames.append(max(0, min(255, int(128 + 127 * sample / 1.25))))
wav("content/audio/FireAlarm.wav", RATE, 1, frames)

# The bathroom's bells show their sound particles while the alarm signals.
place_prop("PF_Bathroom_Location", placement("PF_FireAlarm", "FireAlarm", ALARM_POSITION, {
    "Alarm:FireAlarm": {"_bellProps": [ref("Props/Bells", "SoundBellProps")]}}))
