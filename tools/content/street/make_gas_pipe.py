# Writes the street's gas pipe (content/templates/PF_GasPipe.json), its sounds (content/audio/GasPipe*.wav
# with their entries in content/configs/AudioClipsConfig.json) and the street location's reference to it.
import math, random
from kit import colour, mesh, particles_with, place, place_prop, placement, ref, v3, wav, write

def obj(name, pos=(0, 0, 0), scale=None, rot=None, comps=None, children=None, active=True):
    o = {"name": name, "position": v3(*pos)}
    if scale: o["scale"] = v3(*scale)
    if rot: o["rotation"] = v3(*rot)
    o["components"] = comps or []
    if children: o["children"] = children
    if not active: o["active"] = False
    return o
def box(size, center=(0, 0, 0), trigger=False, enabled=True):
    f = {"_size": v3(*size), "_center": v3(*center)}
    if trigger: f["_isTrigger"] = True
    c = {"type": "BoxCollider", "fields": f}
    if not enabled: c["enabled"] = False
    return c
particles = particles_with(("count", "loop", "rate", "size", "speed", "lifetime", "radius"), count=14, size=(0.05, 0.09),
                    speed=(0.6, 1.4), lifetime=(0.4, 0.7), radius=0.1, duration=1.0, max_particles=80)

YELLOW = colour(0.85, 0.7, 0.1)
RED = colour(0.7, 0.12, 0.1)
GAS = colour(0.75, 0.85, 0.7, 0.6)

# --- the pipe: a yellow riser on the wall with an elbow towards the street and the valve on it. The valve
# faces the wall (forward +z), so that the wheel is thrown towards the street when it comes off. References
# count from the pipe's root ---
VALVE_AT = (0, 0.95, -0.32)
valve = obj("Valve", VALVE_AT, comps=[
    box((0.4, 0.4, 0.12)),
    {"type": "ClickableObject"},
    {"type": "PipeValve", "fields": {
        "_collider": ref("Valve", "BoxCollider"), "_meshCollider": ref("Valve/Wheel", "BoxCollider"),
        "_rigidbody": ref("Valve/Wheel", "Rigidbody"), "_clickable": ref("Valve", "ClickableObject"),
        "_audioSource": ref("Valve/SqueakSound", "AudioSource"), "_gasLeak": ref("Valve/GasLeakSound", "AudioSource"),
        "_gasParticle": ref("Valve/GasParticle", "ParticleSystem")}},
], children=[
    obj("Stem", (0, 0, 0.06), (0.05, 0.05, 0.12), comps=mesh("Cube", colour(0.3, 0.3, 0.3))),
    obj("Wheel", (0, 0, 0), (0.34, 0.03, 0.34), rot=(90, 0, 0), comps=mesh("Cylinder", RED) + [
        {"type": "Rigidbody", "fields": {"_mass": 0.4, "_isKinematic": True}},
        box((1, 1, 1), enabled=False)]),
    obj("SqueakSound", comps=[{"type": "AudioSource", "fields": {"_clip": "GasPipeSqueak"}}]),
    obj("GasLeakSound", comps=[{"type": "AudioSource", "fields": {"_clip": "GasPipeLeak", "_loop": True,
                                                                  "_volume": 0.6}}]),
    particles("GasParticle", (0, 0, -0.1), GAS, count=0, loop=True, rate=25, size=(0.12, 0.25),
              speed=(0.4, 0.9), lifetime=(0.8, 1.4)),
])
# The stub stays; the five pieces above it (kinematic, colliders off) fly when the pipe explodes.
body = [obj("Stub", (0, 0.25, 0), (0.22, 0.25, 0.22), comps=mesh("Cylinder", YELLOW) + [box((1, 2, 1))])]
PARTS = [("Part_0", (0, 0.65, 0), (0.22, 0.15, 0.22), None), ("Part_1", (0, 0.95, 0), (0.22, 0.15, 0.22), None),
         ("Part_2", (0, 0.95, -0.15), (0.18, 0.15, 0.18), (90, 0, 0)),
         ("Part_3", (0, 1.25, 0), (0.22, 0.15, 0.22), None), ("Part_4", (0, 1.5, 0), (0.22, 0.1, 0.22), None)]
parts = obj("Parts", children=[
    obj(name, pos, scale, rot=rot, comps=mesh("Cylinder", YELLOW) + [
        {"type": "Rigidbody", "fields": {"_mass": 0.5, "_isKinematic": True}},
        box((1, 2, 1), enabled=False),
        {"type": "PipePart", "fields": {"_rigidbody": ref("Parts/" + name, "Rigidbody"),
                                        "_collider": ref("Parts/" + name, "BoxCollider")}}])
    for name, pos, scale, rot in PARTS])
# The gas volume in front of the pipe, off until the valve opens.
volume = obj("GasVolume", (0, 0.8, -0.9), active=False, comps=[
    box((1.4, 1.6, 1.2), trigger=True), {"type": "PipeTrigger"}])
# The cat's flight: the path object sits on the street's walking line and is moved to the cat's x.
FLIGHT = [(0, 0.8, 0), (1.4, 2.8, 0), (2.9, 3.5, 0), (4.3, 2.5, 0), (5.4, 0, 0)]
path = obj("ExplosionPath", (0, 0, -2.1), comps=[
    {"type": "ExplosionAnimationPath", "fields": {
        "_points": [ref("ExplosionPath/Point_%d" % i, "Transform") for i in range(len(FLIGHT))]}}],
    children=[obj("Point_%d" % i, p) for i, p in enumerate(FLIGHT)])
FIRE = colour(1, 0.55, 0.1)
effects = [
    obj("ExplosionPoint", (0, 0.95, -0.3)),
    particles("ExplodeParticle", (0, 1.0, -0.3), colour(1, 0.6, 0.15), count=40, size=(0.15, 0.35),
              speed=(2, 5), lifetime=(0.4, 0.9), radius=0.3),
    obj("ExplodeSound", comps=[{"type": "AudioSource", "fields": {"_clip": "GasPipeExplosion"}}]),
    particles("Flames_0", (0, 0.55, 0), FIRE, count=0, loop=True, rate=30, size=(0.12, 0.3), speed=(0.6, 1.4),
              lifetime=(0.4, 0.8)),
    particles("Flames_1", (0, 0.5, -0.12), colour(1, 0.3, 0.05), count=0, loop=True, rate=18, size=(0.1, 0.22),
              speed=(0.4, 1.0), lifetime=(0.3, 0.6)),
]
controller = {"type": "PipeController", "fields": {
    "_pipeTrigger": ref("GasVolume", "PipeTrigger"), "_valve": ref("Valve", "PipeValve"),
    "_path": ref("ExplosionPath", "ExplosionAnimationPath"),
    "_explodeParticle": ref("ExplodeParticle", "ParticleSystem"),
    "_explosionPoint": ref("ExplosionPoint", "Transform"),
    "_pipeParts": [ref("Parts/" + p[0], "PipePart") for p in PARTS],
    "_fireParticle": [ref("Flames_0", "ParticleSystem"), ref("Flames_1", "ParticleSystem")],
    "_explodeSound": ref("ExplodeSound", "AudioSource")}}
pipe = obj("PF_GasPipe", comps=[controller], children=body + [parts, valve, volume, path] + effects)
write("PF_GasPipe", pipe)

# --- the sounds: a squeak per turn of the wheel, the hiss of the leak (looped) and the explosion; 8-bit
# mono, seeded so that every run writes the same files ---
RATE = 22050
def write_wav(name, seconds, sample):
    frames = bytes(max(0, min(255, int(128 + 127 * sample(i / RATE)))) for i in range(int(seconds * RATE)))
    wav("content/audio/%s.wav" % name, RATE, 1, frames)
noise = random.Random(7)
def squeak(t):
    return 0.5 * min(1.0, t / 0.02, (0.3 - t) / 0.05) * math.sin(2 * math.pi * (900 + 500 * t / 0.3) * t)
def hiss(t):
    return 0.35 * min(1.0, t / 0.05, (1.0 - t) / 0.05) * (noise.random() * 2 - 1)
rumble = [0.0]
def boom(t):
    # A crack of noise over a low rumble that dies away.
    rumble[0] = 0.97 * rumble[0] + 0.03 * (noise.random() * 2 - 1)
    crack = (noise.random() * 2 - 1) * math.exp(-t / 0.08)
    low = 6 * rumble[0] * math.exp(-t / 0.5) + 0.4 * math.sin(2 * math.pi * 55 * t) * math.exp(-t / 0.35)
    return max(-1.0, min(1.0, min(1.0, t / 0.005) * (0.7 * crack + low)))
write_wav("GasPipeSqueak", 0.3, squeak)
write_wav("GasPipeLeak", 1.0, hiss)
write_wav("GasPipeExplosion", 1.6, boom)
place("AudioClipsConfig", "GasPipe", {name: name for name in ("GasPipeSqueak", "GasPipeLeak", "GasPipeExplosion")}, "configs")

# --- the street: the pipe on the back wall between the hydrant and the burning barrel ---
PIPE_AT = (-2.2, 0, 2.1)
place_prop("PF_Street_Location", placement("PF_GasPipe", "GasPipe", PIPE_AT))
