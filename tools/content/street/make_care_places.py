# Writes the street's lollipop (PF_Lollipop) and ladder (PF_Ladder, with content/animators/LadderAnimator.json),
# the mall's wardrobe corner (PF_WardrobeCorner), the lollipop's statable data, factory entry and inventory
# picture, and the references of the street and the mall to them.
from kit import carriable, colour, mesh, obj, outline, place_prop, place_spawn, place_statable, placement, png, ref, spawn_point, states, v3, write


# --- the lollipop: a carriable statable prop that the cat eats once ---
CANDY = colour(0.95, 0.35, 0.6)
candy = ["Candy", "Stick"]
lollipop = {"name": "PF_Lollipop", "layer": "Dragable", "components": [
    {"type": "BoxCollider", "fields": {"_size": v3(0.2, 0.42, 0.12), "_center": v3(0, 0.05, 0)}},
    {"type": "Rigidbody", "fields": {"_mass": 0.1}},
    {"type": "FreezeRotationObject", "fields": {"_useCurrentRotation": False, "_dragRotation": v3(0, 0, 0)}},
    ] + carriable("Lollipop", ["Candy"]) + outline(candy) + [
    {"type": "CatFinder", "fields": {"_interactableOutline": ref("", "InteractableOutline")}},
    {"type": "LollipopProps", "fields": {"_rigidbody": ref("", "Rigidbody"), "_catFinder": ref("", "CatFinder"),
                                         "_statableObject": ref("", "StatableObject")}}],
    "children": [obj("Candy", (0, 0.16, 0), (0.2, 0.2, 0.08), (90, 0, 0), mesh("Cylinder", CANDY)),
                 obj("Stick", (0, -0.05, 0), (0.025, 0.13, 0.025), comps=mesh("Cylinder", colour(0.96, 0.95, 0.9))),
                 obj("VFX", (0, 0.16, 0))]}
write("PF_Lollipop", lollipop)

# --- the ladder: raised on the house front until the old man opens it ---
RAIL = colour(0.35, 0.38, 0.42)
rails = [obj("RailL", (-0.28, 0, 0), (0.06, 2.4, 0.06), comps=mesh("Cube", RAIL)),
         obj("RailR", (0.28, 0, 0), (0.06, 2.4, 0.06), comps=mesh("Cube", RAIL))]
rungs = [obj("Rung%d" % i, (0, -1.05 + 0.3 * i, 0), (0.56, 0.04, 0.04), comps=mesh("Cube", RAIL)) for i in range(8)]
ladder_renderers = [ref("Ladder/Model/" + o["name"], "MeshRenderer") for o in rails + rungs]
ladder = obj("PF_Ladder", comps=[
    {"type": "Ladder", "fields": {"_ladder": ref("Ladder", "Transform"), "_movePosition": ref("LoweredPoint", "Transform"),
                                  "_clickable": ref("Ladder", "ClickableObject"), "_animator": ref("Ladder/Model", "Animator"),
                                  "_interactableOutline": ref("Ladder", "InteractableOutline")}}],
    children=[
        obj("Ladder", (0, 2.6, 0), layer="Interactable", comps=[
            {"type": "BoxCollider", "fields": {"_size": v3(0.8, 2.5, 0.4), "_isTrigger": True}},
            {"type": "ClickableObject"},
            {"type": "MeshOutline", "enabled": False, "fields": {"_renderers": ladder_renderers}},
            {"type": "InteractableOutline", "fields": {"_renderers": ladder_renderers, "_outline": ref("Ladder", "MeshOutline")}}],
            children=[obj("Model", comps=[{"type": "Animator", "fields": {"_controller": "LadderAnimator"}}],
                          children=rails + rungs)]),
        obj("LoweredPoint", (0, 1.2, 0))])
write("PF_Ladder", ladder)
write("LadderAnimator", {
    "name": "LadderAnimator",
    "parameters": [{"name": "Shake", "type": "Trigger"}],
    "clips": [
        {"name": "Rest", "length": 1.0, "loop": True,
         "curves": [{"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 0]]}]},
        {"name": "Shake", "length": 0.6, "loop": False,
         "curves": [{"path": "", "property": "localEulerAngles.z",
                     "keys": [[0, 0], [0.1, 6], [0.2, -6], [0.3, 4], [0.4, -4], [0.5, 2], [0.6, 0]]}]}],
    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Rest",
                "states": [{"name": "Rest", "clip": "Rest", "transitions": []},
                           {"name": "Shake", "clip": "Shake",
                            "transitions": [{"to": "Rest", "hasExitTime": True, "exitTime": 1, "conditions": []}]}],
                "anyState": [{"to": "Shake", "conditions": [{"parameter": "Shake", "mode": "If"}],
                              "canTransitionToSelf": True}]}]}, "animators")

# --- the wardrobe corner: tapped, or the cat dropped on it, it opens the customisation screen ---
WOOD = colour(0.55, 0.36, 0.22)
wardrobe_parts = [obj("Body", (0, 1.0, 0), (1.0, 2.0, 0.55), comps=mesh("Cube", WOOD)),
                  obj("DoorL", (-0.25, 1.0, -0.29), (0.46, 1.85, 0.03), comps=mesh("Cube", colour(0.65, 0.45, 0.3))),
                  obj("DoorR", (0.25, 1.0, -0.29), (0.46, 1.85, 0.03), comps=mesh("Cube", colour(0.65, 0.45, 0.3))),
                  obj("Mirror", (0.25, 1.2, -0.31), (0.3, 0.9, 0.01), comps=mesh("Cube", colour(0.75, 0.85, 0.95))),
                  obj("Hanger", (-0.25, 2.12, -0.1), (0.3, 0.12, 0.05), comps=mesh("Cube", colour(0.9, 0.8, 0.3)))]
wardrobe_renderers = [o["name"] for o in wardrobe_parts]
wardrobe = obj("PF_WardrobeCorner", layer="Interactable", comps=[
    {"type": "BoxCollider", "fields": {"_center": v3(0, 1.0, 0), "_size": v3(1.0, 2.0, 0.6), "_isTrigger": True}},
    {"type": "ClickableObject"}] + outline(wardrobe_renderers) + [
    {"type": "CustomizationZone", "fields": {"_clickableObject": ref("", "ClickableObject"),
                                             "_interactableOutline": ref("", "InteractableOutline")}}],
    children=wardrobe_parts)
write("PF_WardrobeCorner", wardrobe)

# --- the lollipop's states, its factory entry and its inventory picture ---
place_statable("Lollipop", "PF_Lollipop", states(CANDY, wet=colour(0.6, 0.55, 0.9), burning=True), "itemLollipop")

def lollipop_pixel(x, y):
    cx, cy = 32, 24
    if (x - cx) ** 2 + (y - cy) ** 2 <= 18 ** 2:
        stripe = ((x - cx) + (y - cy)) // 6 % 2 == 0
        return (242, 90, 153, 255) if stripe else (255, 200, 220, 255)
    if abs(x - cx) <= 2 and 40 <= y <= 60:
        return (245, 242, 230, 255)
    return (0, 0, 0, 0)
png("content/pictures/itemLollipop.png", 64, 64, lollipop_pixel, level=-1)

# --- the street: the ladder on the second house and the lollipop's spawn point ---
place_prop("PF_Street_Location", placement("PF_Ladder", "Ladder", (-4.5, 0, 2.0)))
place_spawn("PF_Street_Location", spawn_point("Lollipop_01", (-1.0, 0.25, 0), "street/lollipop_01", "Lollipop"))

# --- the mall: the wardrobe corner between the shop fronts and the food court ---
place_prop("PF_Mall_Location", placement("PF_WardrobeCorner", "WardrobeCorner", (1.4, 0, 1.75)))
