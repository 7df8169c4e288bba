# Writes the street's mailbox with its envelope, letter and mail bus (content/templates/PF_Mailbox.json),
# the prize table (content/configs/EmojiCodePrizeData.json) and places the mailbox in the street.
from kit import colour, mesh, obj, particles_with, place_prop, placement, ref, v3, write

def shape(name, pos, size, color, mesh_name="Cube", rot=None):
    return obj(name, pos, size, rot=rot, comps=mesh(mesh_name, color))
particles = particles_with(("count", "loop", "rate", "size", "speed", "lifetime", "radius", "play"), count=14,
                    size=(0.05, 0.09), speed=(0.6, 1.4), lifetime=(0.4, 0.7), radius=0.1, duration=1.0, max_particles=80)

BLUE = colour(0.15, 0.3, 0.7)
DARK_BLUE = colour(0.1, 0.18, 0.45)
GREY = colour(0.35, 0.36, 0.4)
RED = colour(0.85, 0.15, 0.12)
PAPER = colour(0.95, 0.92, 0.8)
FLAP = colour(0.88, 0.84, 0.7)
WHITE = colour(1, 1, 1)
YELLOW = colour(0.95, 0.75, 0.1)
GLASS = colour(0.55, 0.75, 0.9)
TYRE = colour(0.1, 0.1, 0.12)

# --- the mailbox: a blue box on a post, its slot on top under a lid (the door) hinged at the back and
# standing open, the red flag on its right raised. The body's pivot is its foot on the post, so that the
# squash keeps it standing; door and flag squash with it. The envelope stands in the open slot, half out;
# its flap (the corner) is hinged at its top edge and covers its front; the letter rests inside it ---
BOX_BOTTOM = 0.6
BOX = (0.6, 0.5, 0.4)
TOP = BOX_BOTTOM + BOX[1]
door = obj("Door", (0, BOX[1], BOX[2] / 2), rot=(100, 0, 0), children=[
    shape("Lid", (0, 0.015, -BOX[2] / 2), (BOX[0], 0.03, BOX[2]), DARK_BLUE)])
flag = obj("Flag", (BOX[0] / 2 + 0.03, 0.2, 0.1), rot=(-90, 0, 0), children=[
    shape("Pole", (0, 0, 0.17), (0.03, 0.03, 0.34), GREY),
    shape("Banner", (0, 0.07, 0.3), (0.02, 0.12, 0.1), RED)])
body = obj("Body", (0, BOX_BOTTOM, 0), layer="Interactable", comps=[
    {"type": "BoxCollider", "fields": {"_size": v3(BOX[0] + 0.1, BOX[1] + 0.3, BOX[2] + 0.1),
                                        "_center": v3(0, BOX[1] / 2 + 0.1, 0)}},
    {"type": "ClickableObject"}], children=[
    shape("Box", (0, BOX[1] / 2, 0), BOX, BLUE),
    shape("Slot", (0, BOX[1] + 0.001, 0), (BOX[0] * 0.8, 0.005, 0.06), TYRE),
    door, flag])
post = shape("Post", (0, BOX_BOTTOM / 2, 0), (0.1, BOX_BOTTOM / 2, 0.1), GREY, "Cylinder")

ENVELOPE = (0.45, 0.3, 0.012)
ENVELOPE_AT = (0, TOP + 0.1, 0)
letter = obj("Letter", children=[
    shape("Sheet", (0, 0, 0), (0.4, 0.27, 0.004), WHITE),
    shape("Line_0", (0, 0.06, -0.0025), (0.3, 0.015, 0.001), GREY),
    shape("Line_1", (0, 0.0, -0.0025), (0.3, 0.015, 0.001), GREY),
    shape("Line_2", (-0.05, -0.06, -0.0025), (0.2, 0.015, 0.001), GREY)])
corner = obj("Corner", (0, ENVELOPE[1] / 2, -ENVELOPE[2] / 2 - 0.002), children=[
    shape("Flap", (0, -0.07, 0), (ENVELOPE[0], 0.14, 0.003), FLAP)])
GLOW = colour(1, 0.95, 0.5, 0.9)
envelope = obj("Envelope", ENVELOPE_AT, children=[
    shape("Paper", (0, 0, 0), ENVELOPE, PAPER),
    corner, letter,
    particles("LetterLight", (0, 0, -0.05), GLOW, count=0, loop=True, rate=10, size=(0.04, 0.08),
              speed=(0.1, 0.3), lifetime=(0.6, 1.0), radius=0.25, play=True),
    particles("Confetti_0", (-0.1, 0, -0.05), colour(1, 0.4, 0.6), count=24, size=(0.03, 0.06), speed=(1, 2)),
    particles("Confetti_1", (0.1, 0, -0.05), colour(0.4, 0.8, 1), count=24, size=(0.03, 0.06), speed=(1, 2))])

# --- the mail bus: a yellow van in the lane between the mailbox and the front wall, off to the left out of
# sight until it comes; it stops with its cabin just left of the box it leaves beside the mailbox and
# drives on to the right, past the end of the street ---
BUS_Z = -1.0
bus = obj("MailBus", (-9, 0, BUS_Z), active=False, children=[
    shape("Body", (0, 0.9, 0), (2.2, 1.2, 1.1), YELLOW),
    shape("Cabin", (1.35, 0.7, 0), (0.5, 0.8, 1.05), YELLOW),
    shape("Windscreen", (1.61, 0.85, 0), (0.02, 0.35, 0.9), GLASS),
    shape("Stripe", (0, 0.8, -0.556), (2.2, 0.15, 0.01), RED),
    shape("Door", (0.3, 0.75, -0.556), (0.5, 0.8, 0.01), colour(0.85, 0.65, 0.08)),
    shape("Sign", (-0.5, 1.15, -0.556), (0.6, 0.3, 0.01), WHITE),
    shape("SignEnvelope", (-0.5, 1.15, -0.562), (0.3, 0.18, 0.005), RED)] + [
    shape("Wheel_%d" % i, (x, 0.22, z), (0.44, 0.08, 0.44), TYRE, "Cylinder", rot=(90, 0, 0))
    for i, (x, z) in enumerate([(-0.7, -0.55), (1.1, -0.55), (-0.7, 0.55), (1.1, 0.55)])])

points = [
    obj("EnvelopeEntryPoint", (0, TOP + 0.3, 0)),
    obj("EnvelopeInsidePoint", (0, BOX_BOTTOM + BOX[1] / 2, 0)),
    obj("BusPrizePoint", (-3.2, 0, BUS_Z)),
    obj("BusFinishPoint", (6, 0, BUS_Z)),
    obj("PrizeBoxSpawnPoint", (-0.55, 0.25, -0.1)),
]
mailbox = obj("PF_Mailbox", comps=[{"type": "MailboxProps", "fields": {
    "_clickableObject": ref("Body", "ClickableObject"),
    "_particleSystems": [ref("Envelope/Confetti_0", "ParticleSystem"), ref("Envelope/Confetti_1", "ParticleSystem")],
    "_lightLetterParticleSystem": ref("Envelope/LetterLight", "ParticleSystem"),
    "_prizeBoxTemplate": "PF_PrizeBox",
    "_mailbox": ref("Body", "Transform"), "_mailboxDoor": ref("Body/Door", "Transform"),
    "_mailboxFlag": ref("Body/Flag", "Transform"), "_envelope": ref("Envelope", "Transform"),
    "_corner": ref("Envelope/Corner", "Transform"), "_letter": ref("Envelope/Letter", "Transform"),
    "_mailBus": ref("MailBus", "Transform"),
    "_envelopeInsidePoint": ref("EnvelopeInsidePoint", "Transform"),
    "_envelopeEntryPoint": ref("EnvelopeEntryPoint", "Transform"),
    "_busPrizePoint": ref("BusPrizePoint", "Transform"), "_busFinishPoint": ref("BusFinishPoint", "Transform"),
    "_prizeBoxSpawnPoint": ref("PrizeBoxSpawnPoint", "Transform"),
    "_closeMailboxEulerAngles": v3(0, 0, 0),
    "_openCornerEulerAngles": v3(160, 0, 0)}}],
    children=[post, body, envelope, bus] + points)
write("PF_Mailbox", mailbox)

# --- the prize table: three codes of eight keys of the letter's keyboard (keys 0 to 11, four to a row) ---
prizes = {"_prizes": {
    "12345678": "PF_Customization_Beret",  # keys 1 2 3 4 5 6 7 8
    "11223344": "PF_Slingshot",            # keys 1 1 2 2 3 3 4 4
    "1011012345": "PF_Petard",             # keys 10 11 0 1 2 3 4 5
}}
write("EmojiCodePrizeData", prizes, "configs")

# --- the street: the mailbox at the front of the pavement, right of the path's end, where the cat does not
# walk behind it; the bus's lane in front of it is free along the whole street ---
MAILBOX_AT = (11.5, 0, -1.2)
place_prop("PF_Street_Location", placement("PF_Mailbox", "Mailbox", MAILBOX_AT))
