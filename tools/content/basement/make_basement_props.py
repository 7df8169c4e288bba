# Writes the basement's pull cord with its bulb (inside content/templates/PF_MattressCorner.json, where the
# mattress refers to it), its two lamps (content/templates/PF_BasementCeilingLamp.json: swaps a lit and a
# dark material; content/templates/PF_BasementWallLamp.json: shows its light object while the light is on)
# and the basement location's references to the lamps.
from kit import colour, mesh, obj, place, placement, ref, v3, write

WARM = colour(1.0, 0.88, 0.55)
WARM_GLOW = colour(0.9, 0.7, 0.3)
DARK_GLASS = colour(0.3, 0.3, 0.28)
METAL = colour(0.35, 0.35, 0.37)

# --- the pull cord: the cord itself (tap target, string and handle) and the bulb it hangs from, both
# hidden until the mattress shows them; positions from the mattress's origin ---
CORD_AT = (0.7, 2.2, -0.2)
cord = obj("PullCord", CORD_AT, active=False, comps=[
    {"type": "BoxCollider", "fields": {"_center": v3(0, 0.35, 0), "_size": v3(0.5, 1.4, 0.5), "_isTrigger": True}},
    {"type": "ClickableObject"},
    {"type": "BasementRope", "fields": {"_clickable": ref("PullCord", "ClickableObject"),
                                        "_lightBulbTransform": ref("PullCordBulb", "Transform")}}], children=[
    obj("String", (0, 0.6, 0), (0.03, 0.6, 0.03), comps=mesh("Cylinder", colour(0.85, 0.82, 0.7))),
    obj("Handle", (0, 0, 0), (0.16, 0.16, 0.16), comps=mesh("Sphere", colour(0.7, 0.35, 0.2)))])
bulb = obj("PullCordBulb", (CORD_AT[0], CORD_AT[1] + 1.35, CORD_AT[2]), active=False, children=[
    obj("Socket", (0, 0.15, 0), (0.12, 0.1, 0.12), comps=mesh("Cylinder", METAL)),
    obj("Glass", (0, 0, 0), (0.22, 0.26, 0.22), comps=mesh("Sphere", WARM, "Unlit"))])
place("PF_MattressCorner", "PullCord", cord)
place("PF_MattressCorner", "PullCordBulb", bulb)

# --- the lamps: each keeps its swatches (the lit and the dark material) as inactive objects ---
ceiling = obj("PF_BasementCeilingLamp", children=[
    obj("Wire", (0, 0.45, 0), (0.02, 0.45, 0.02), comps=mesh("Cylinder", METAL)),
    obj("Shade", (0, 0.12, 0), (0.5, 0.12, 0.5), comps=mesh("Cylinder", METAL)),
    obj("Bulb", (0, -0.05, 0), (0.25, 0.25, 0.25), comps=mesh("Sphere", WARM, "Unlit") + [
        {"type": "LightSwitcherView", "fields": {"_renderer": ref("Bulb", "MeshRenderer"),
                                                 "_lightMaterial": ref("LitSwatch", "MeshRenderer"),
                                                 "_darkMaterial": ref("DarkSwatch", "MeshRenderer"),
                                                 "_switchActive": False}}]),
    obj("LitSwatch", active=False, comps=mesh("Sphere", WARM, "Unlit")),
    obj("DarkSwatch", active=False, comps=mesh("Sphere", DARK_GLASS))])
write("PF_BasementCeilingLamp", ceiling, newline=False)

wall = obj("PF_BasementWallLamp", comps=[
    {"type": "LightSwitcherView", "fields": {"_renderer": ref("Light", "MeshRenderer"), "_switchActive": True}}], children=[
    obj("Fixture", (0, 0, 0.05), (0.5, 0.3, 0.1), comps=mesh("Cube", METAL)),
    obj("Cover", (0, 0, -0.05), (0.38, 0.2, 0.1), comps=mesh("Cube", DARK_GLASS)),
    obj("Light", (0, 0, -0.11), (0.36, 0.18, 0.04), comps=mesh("Cube", WARM_GLOW, "Unlit"), children=[
        obj("Halo", (0, 0, 0.5), (2.2, 3.4, 0.2), comps=mesh("Quad", colour(1.0, 0.85, 0.5, 0.18), "Unlit"))])])
write("PF_BasementWallLamp", wall, newline=False)

CEILING_LAMP_AT = (-3.0, 3.0, 0.8)
WALL_LAMP_AT = (-4.4, 2.4, 2.35)
place("PF_Basement_Location", "Props/CeilingLamp", placement("PF_BasementCeilingLamp", "CeilingLamp", CEILING_LAMP_AT))
place("PF_Basement_Location", "Props/WallLamp", placement("PF_BasementWallLamp", "WallLamp", WALL_LAMP_AT))
