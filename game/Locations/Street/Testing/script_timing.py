"""Frame timing shared by the street's ride scripts, run with `--skip-tutorial` on a fresh data folder. The
generators write their events in frames counted from the moment the street can be played; `place` moves
them to the game's frames: a first session opens with the mega-pack and the subscription modals, which
`place` closes once their close buttons have come (OFFER_CLOSES), and the street is free START frames
after the game starts. A place the cat is dropped on or tapped (the trampoline) starts its
interaction through the interaction service, which first shows an interstitial advert: it is closed with
a tap on its close button, after which the ride goes on AD_DELAY frames later than it would without it.
The zones (swing, dummy) show none."""

START = 820
AFTER_OFFERS = 720  # what the two offer modals add to a script timed from the game's start
OFFER_CLOSES = (480, 780)  # the two offer modals' close taps
OFFER_CLOSE = (473, 805)  # their close button (pointer pixels, origin bottom left)
AD_CLOSE = (485, 905)  # the advert's close button (pointer pixels, origin bottom left)
AD_DELAY = 24


def place(events, ride_tap_up=None, start=START):
    """Shifts events (dicts with "frame") by `start`; with `ride_tap_up`, adds the advert's close after that
    tap. Scripts timed from the game's start (before the offer modals) pass start=AFTER_OFFERS."""
    placed = []
    for frame in OFFER_CLOSES:
        placed.append({"frame": frame, "type": "down", "x": OFFER_CLOSE[0], "y": OFFER_CLOSE[1]})
        placed.append({"frame": frame + 2, "type": "up", "x": OFFER_CLOSE[0], "y": OFFER_CLOSE[1]})
    for e in events:
        e = dict(e)
        e["frame"] += start + (AD_DELAY if ride_tap_up is not None and e["frame"] > ride_tap_up else 0)
        placed.append(e)
    if ride_tap_up is None:
        placed.sort(key=lambda e: (e["frame"], {"down": 0, "move": 1, "up": 2}[e["type"]]))
        return placed
    close = start + ride_tap_up + AD_DELAY - 4
    placed.append({"frame": close, "type": "down", "x": AD_CLOSE[0], "y": AD_CLOSE[1]})
    placed.append({"frame": close + 2, "type": "up", "x": AD_CLOSE[0], "y": AD_CLOSE[1]})
    placed.sort(key=lambda e: (e["frame"], {"down": 0, "move": 1, "up": 2}[e["type"]]))
    return placed
