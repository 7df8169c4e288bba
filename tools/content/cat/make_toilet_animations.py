"""Places the cat animator's toilet clips into content/animators/CatAnimator.json as the toilet interaction
plays them: TOILET (1 s cycles), TOILET_2 (1 s cycles), TOILET_3 (once, 1.85 s) and TOILET_1 (1.6 s cycles),
all seated with the legs forward; the interaction moves from one to the next and ends them with FORCE_IDLE,
so none of them returns to Idle by itself (their states, without transitions, are hand-kept in the animator's
base)."""
from kit import place


def curves(length, body_y, body_x=0.0, lean=None, head=None, arms=(0, 0), tail=None):
    def flat(v):
        return [[0, v], [length, v]]
    return [
        ("Body", "localPosition.y", body_y),
        ("Body", "localPosition.x", flat(body_x)),
        ("Body", "localEulerAngles.z", flat(0.0)),
        ("Body", "localEulerAngles.x", lean or flat(0.0)),
        ("Body/Head", "localEulerAngles.z", head or flat(0.0)),
        ("Body/Head", "localEulerAngles.x", flat(0.0)),
        ("Body/Head", "localEulerAngles.y", flat(0.0)),
        ("Body/ArmL", "localEulerAngles.z", arms[0] if isinstance(arms[0], list) else flat(arms[0])),
        ("Body/ArmR", "localEulerAngles.z", arms[1] if isinstance(arms[1], list) else flat(arms[1])),
        ("Body/LegL", "localEulerAngles.x", flat(-80.0)),
        ("Body/LegR", "localEulerAngles.x", flat(-80.0)),
        ("Body/Tail", "localEulerAngles.x", flat(10.0)),
        ("Body/Tail", "localEulerAngles.z", tail or flat(0.0)),
    ]


SEAT = 0.36
clips = {
    # settling on the seat, a small sway
    "Toilet": (1.0, True, curves(1.0, [[0, SEAT], [0.5, SEAT + 0.01], [1.0, SEAT]],
                                 head=[[0, 0], [0.5, 4], [1.0, 0]])),
    # straining: leaning in, paws on the knees
    "Toilet_2": (1.0, True, curves(1.0, [[0, SEAT], [0.5, SEAT - 0.02], [1.0, SEAT]],
                                   lean=[[0, 0], [0.5, 12], [1.0, 0]], arms=(-25, 25))),
    # relief: paws up, the head tips back
    "Toilet_3": (1.85, False, curves(1.85, [[0, SEAT], [0.6, SEAT + 0.03], [1.85, SEAT]],
                                     lean=[[0, 0], [0.6, -10], [1.85, 0]],
                                     arms=([[0, 0], [0.6, -70], [1.4, -70], [1.85, 0]],
                                           [[0, 0], [0.6, 70], [1.4, 70], [1.85, 0]]))),
    # waiting: tail and head swing slowly
    "Toilet_1": (1.6, True, curves(1.6, [[0, SEAT], [1.6, SEAT]], head=[[0, 0], [0.8, -6], [1.6, 0]],
                                   tail=[[0, 0], [0.4, 15], [0.8, 0], [1.2, -15], [1.6, 0]])),
}
for name, (length, loop, cs) in clips.items():
    place("CatAnimator", "clip/" + name, {"name": name, "length": length, "loop": loop,
                                          "curves": [{"path": p, "property": prop, "keys": keys} for p, prop, keys in cs]},
          "animators")
