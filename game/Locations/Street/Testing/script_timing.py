"""Frame timing shared by the street's ride scripts. The generators write their events in frames counted
from the moment the street shows; `place` moves them to the game's frames: the street shows about START
frames after the game starts. A place the cat is dropped on or tapped (the trampoline) starts its
interaction through the interaction service, which first shows an interstitial advert: it is closed with
a tap on its close button, after which the ride goes on AD_DELAY frames later than it would without it.
The zones (swing, dummy) show none."""

START = 100
AD_CLOSE = (485, 905)  # the advert's close button (pointer pixels, origin bottom left)
AD_DELAY = 24


def place(events, ride_tap_up=None):
    """Shifts events (dicts with "frame"); with `ride_tap_up`, adds the advert's close after that tap."""
    placed = []
    for e in events:
        e = dict(e)
        e["frame"] += START + (AD_DELAY if ride_tap_up is not None and e["frame"] > ride_tap_up else 0)
        placed.append(e)
    if ride_tap_up is None:
        return placed
    close = START + ride_tap_up + AD_DELAY - 4
    placed.append({"frame": close, "type": "down", "x": AD_CLOSE[0], "y": AD_CLOSE[1]})
    placed.append({"frame": close + 2, "type": "up", "x": AD_CLOSE[0], "y": AD_CLOSE[1]})
    placed.sort(key=lambda e: (e["frame"], {"down": 0, "move": 1, "up": 2}[e["type"]]))
    return placed
