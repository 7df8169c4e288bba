# Writes the food table's food objects: content/templates/PF_Food{Kind}.json for every kind of
# content/configs/FoodItemConfig.json and for the lollipop (the world food the table also shows).
# Each is a primitive model (the part that moves), a collider for the presses, the table item with its
# kind and drink flag, and a count panel with its text.
from kit import colour, source, v3, write


DRINKS = {"Coffee", "Cola", "Energy", "Juice", "Milk", "Milkshake", "Pepsi"}
# kind: (mesh, scale, color)
LOOK = {
    "Lollipop": ("Sphere", (0.22, 0.22, 0.08), colour(0.95, 0.3, 0.6)),
    "Apple": ("Sphere", (0.22, 0.22, 0.22), colour(0.85, 0.1, 0.1)),
    "Avocado": ("Sphere", (0.18, 0.26, 0.18), colour(0.35, 0.5, 0.15)),
    "Banana": ("Capsule", (0.1, 0.22, 0.1), colour(0.98, 0.88, 0.2)),
    "Burger": ("Cylinder", (0.28, 0.09, 0.28), colour(0.7, 0.42, 0.15)),
    "Burrito": ("Capsule", (0.12, 0.2, 0.12), colour(0.92, 0.8, 0.55)),
    "Carrot": ("Capsule", (0.07, 0.2, 0.07), colour(0.98, 0.5, 0.1)),
    "Chicken": ("Sphere", (0.26, 0.18, 0.2), colour(0.8, 0.5, 0.2)),
    "Chili": ("Capsule", (0.05, 0.16, 0.05), colour(0.9, 0.05, 0.05)),
    "Chips": ("Cube", (0.22, 0.28, 0.08), colour(0.95, 0.75, 0.1)),
    "Coffee": ("Cylinder", (0.14, 0.12, 0.14), colour(0.35, 0.2, 0.1)),
    "Cola": ("Cylinder", (0.12, 0.16, 0.12), colour(0.75, 0.05, 0.05)),
    "Cookie": ("Cylinder", (0.2, 0.03, 0.2), colour(0.75, 0.5, 0.25)),
    "Corn": ("Capsule", (0.1, 0.2, 0.1), colour(0.98, 0.85, 0.25)),
    "Cucumber": ("Capsule", (0.08, 0.22, 0.08), colour(0.2, 0.55, 0.2)),
    "Energy": ("Cylinder", (0.1, 0.17, 0.1), colour(0.2, 0.3, 0.9)),
    "FrenchFries": ("Cube", (0.16, 0.22, 0.1), colour(0.95, 0.2, 0.15)),
    "Grape": ("Sphere", (0.2, 0.24, 0.14), colour(0.5, 0.15, 0.55)),
    "Hotdog": ("Capsule", (0.09, 0.22, 0.09), colour(0.8, 0.35, 0.2)),
    "Juice": ("Cube", (0.12, 0.2, 0.08), colour(0.98, 0.6, 0.1)),
    "Milk": ("Cube", (0.12, 0.22, 0.12), colour(0.96, 0.96, 0.96)),
    "Milkshake": ("Cylinder", (0.12, 0.18, 0.12), colour(0.98, 0.7, 0.8)),
    "Mushroom": ("Sphere", (0.2, 0.12, 0.2), colour(0.85, 0.75, 0.65)),
    "Orange": ("Sphere", (0.22, 0.22, 0.22), colour(0.98, 0.55, 0.05)),
    "Pear": ("Sphere", (0.18, 0.24, 0.18), colour(0.7, 0.85, 0.25)),
    "Pepper": ("Sphere", (0.16, 0.2, 0.16), colour(0.2, 0.7, 0.15)),
    "Pepsi": ("Cylinder", (0.12, 0.16, 0.12), colour(0.1, 0.25, 0.75)),
    "Pineapple": ("Capsule", (0.16, 0.24, 0.16), colour(0.85, 0.7, 0.2)),
    "Pizza": ("Cylinder", (0.3, 0.02, 0.3), colour(0.95, 0.65, 0.25)),
    "Rice": ("Sphere", (0.24, 0.14, 0.24), colour(0.98, 0.98, 0.92)),
    "Roll": ("Cylinder", (0.12, 0.08, 0.12), colour(0.2, 0.25, 0.2)),
    "Salad": ("Sphere", (0.26, 0.12, 0.26), colour(0.4, 0.8, 0.3)),
    "Sandwich": ("Cube", (0.24, 0.1, 0.2), colour(0.9, 0.8, 0.6)),
    "Sausage": ("Capsule", (0.07, 0.2, 0.07), colour(0.65, 0.25, 0.2)),
    "Steak": ("Cube", (0.26, 0.05, 0.18), colour(0.55, 0.15, 0.1)),
    "Strawberry": ("Sphere", (0.16, 0.18, 0.16), colour(0.95, 0.15, 0.3)),
    "Tomato": ("Sphere", (0.2, 0.18, 0.2), colour(0.95, 0.2, 0.1)),
    "Watermelon": ("Sphere", (0.3, 0.24, 0.24), colour(0.2, 0.6, 0.2)),
    "Wok": ("Cylinder", (0.24, 0.12, 0.24), colour(0.85, 0.85, 0.8)),
}

def food(kind):
    mesh, scale, color = LOOK.get(kind, ("Cube", (0.2, 0.2, 0.2), colour(0.8, 0.8, 0.8)))
    drink = kind in DRINKS
    return {
        "name": "PF_Food" + kind,
        "components": [
            {"type": "BoxCollider", "fields": {"_center": v3(0, 0, 0), "_size": v3(0.34, 0.34, 0.34)}},
            {"type": "FoodTableItem", "fields": {
                "_foodItemTransform": {"ref": "Model", "component": "Transform"},
                "_foodItemType": kind,
                "_countText": {"ref": "CountPanel/Canvas/Count", "component": "Text"},
                "_countPanel": "CountPanel",
                "_isDrink": drink}},
        ],
        "children": [
            {"name": "Model", "children": [
                {"name": "Shape", "scale": v3(*scale), "components": [
                    {"type": "MeshFilter", "fields": {"_mesh": mesh}},
                    {"type": "MeshRenderer", "fields": {"_color": color}}]}]},
            {"name": "CountPanel", "position": v3(0.18, 0.02, -0.14), "scale": v3(0.15, 0.15, 0.01), "components": [
                {"type": "MeshFilter", "fields": {"_mesh": "Cube"}},
                {"type": "MeshRenderer", "fields": {"_color": colour(1, 1, 1)}}],
             # The count on a world-space canvas just before the badge's face: 40 x 40 units on the 0.15 m
             # badge.
             "children": [{"name": "Canvas", "position": v3(0, 0, -0.6), "scale": v3(0.025, 0.025, 1),
                           "components": [
                               {"type": "RectTransform", "fields": {"_sizeDelta": {"x": 40, "y": 40}}},
                               {"type": "Canvas", "fields": {"_renderMode": "WorldSpace"}}],
                           "children": [{"name": "Count", "components": [
                               {"type": "RectTransform", "fields": {
                                   "_anchorMin": {"x": 0, "y": 0}, "_anchorMax": {"x": 1, "y": 1},
                                   "_sizeDelta": {"x": 0, "y": 0}}},
                               {"type": "Text", "fields": {"_text": "0", "_fontSize": 30, "_alignment": "MiddleCenter",
                                                           "_raycastTarget": False, "_color": colour(0.2, 0.15, 0.1)}}]}]}]},
        ],
    }

kinds = ["Lollipop"] + [d["foodItemType"] for d in source("content/configs/FoodItemConfig.json")["FoodItemsData"]]
for kind in kinds:
    write("PF_Food" + kind, food(kind))

# --- the food court: the table with its food points, the seat, the camera point and the arrows ---
def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "fields": {"_anchorMin": {"x": amin[0], "y": amin[1]}, "_anchorMax": {"x": amax[0], "y": amax[1]},
            "_pivot": {"x": pivot[0], "y": pivot[1]}, "_anchoredPosition": {"x": pos[0], "y": pos[1]}, "_sizeDelta": {"x": size[0], "y": size[1]}}}

def arrow(name, anchor, pos, label):
    return {"name": name, "components": [rect(anchor, anchor, anchor, pos, (130, 130)),
        {"type": "Image", "fields": {"_color": colour(0.98, 0.75, 0.2)}}, {"type": "Button"}],
        "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
            {"type": "Text", "fields": {"_text": label, "_fontSize": 64, "_alignment": "MiddleCenter", "_color": colour(1, 1, 1), "_raycastTarget": False}}]}]}

def mesh(name, pos, scale, color, m="Cube"):
    return {"name": name, "position": v3(*pos), "scale": v3(*scale), "components": [
        {"type": "MeshFilter", "fields": {"_mesh": m}}, {"type": "MeshRenderer", "fields": {"_color": color}}]}

WOOD = colour(0.72, 0.5, 0.3)
court = {
    "name": "PF_FoodCourt",
    "layer": "Interactable",
    "components": [
        {"type": "BoxCollider", "fields": {"_center": v3(0, 0.5, 0.2), "_size": v3(1.8, 1.0, 1.4), "_isTrigger": True}},
        {"type": "ClickableObject"},
        {"type": "MeshOutline"},
        {"type": "InteractableOutline", "fields": {
            "_renderers": [{"ref": "Table/Top", "component": "MeshRenderer"}],
            "_outline": {"ref": "", "component": "MeshOutline"}}},
        {"type": "FoodCourtZone", "fields": {
            "_activityType": "Eat",
            "_interactableOutline": {"ref": "", "component": "InteractableOutline"},
            "_cameraPoint": {"ref": "CameraPoint", "component": "Transform"},
            "_catInsidePoint": {"ref": "CatSeat", "component": "Transform"},
            "_clickableObject": {"ref": "", "component": "ClickableObject"},
            "_foodTable": {"ref": "Table", "component": "FoodTable"},
            "_clickableCollider": {"ref": "", "component": "BoxCollider"}}},
    ],
    "children": [
        {"name": "Table", "components": [{"type": "FoodTable", "fields": {
            "_foodPoints": [{"ref": "Table/Food_%d" % i, "component": "Transform"} for i in range(3)],
            "_previousFoodPoint": {"ref": "Table/PreviousFood", "component": "Transform"},
            "_nextFoodPoint": {"ref": "Table/NextFood", "component": "Transform"},
            "_eatFoodPoint": {"ref": "Table/EatFood", "component": "Transform"}}}],
         "children": [
            mesh("Top", (0, 0.72, 0), (1.6, 0.08, 0.8), WOOD),
            mesh("Leg_L", (-0.7, 0.34, 0), (0.08, 0.68, 0.6), WOOD),
            mesh("Leg_R", (0.7, 0.34, 0), (0.08, 0.68, 0.6), WOOD),
            {"name": "Food_0", "position": v3(-0.5, 0.92, -0.15)},
            {"name": "Food_1", "position": v3(0.0, 0.92, -0.15)},
            {"name": "Food_2", "position": v3(0.5, 0.92, -0.15)},
            {"name": "PreviousFood", "position": v3(-1.0, 0.92, -0.15)},
            {"name": "NextFood", "position": v3(1.0, 0.92, -0.15)},
            {"name": "EatFood", "position": v3(0.0, 1.6, 0.5)},
         ]},
        {"name": "CatSeat", "position": v3(0, 0.35, 0.6)},
        mesh("Stool", (0, 0.2, 0.6), (0.5, 0.4, 0.5), colour(0.5, 0.3, 0.2), "Cylinder"),
        {"name": "CameraPoint", "position": v3(0, 1.7, -3.4), "rotation": v3(10, 0, 0)},
        {"name": "Arrows", "components": [{"type": "Canvas", "fields": {"_sortingOrder": 5}}, {"type": "GraphicRaycaster"},
            {"type": "UIFoodTable", "fields": {
                "_foodTable": {"ref": "Table", "component": "FoodTable"},
                "_previousButton": {"ref": "Arrows/Previous", "component": "Button"},
                "_nextButton": {"ref": "Arrows/Next", "component": "Button"}}}],
         "children": [arrow("Previous", (0, 0.5), (24, -40), "<"), arrow("Next", (1, 0.5), (-24, -40), ">")]},
    ],
}
court["children"][-1]["children"][0]["active"] = False
court["children"][-1]["children"][1]["active"] = False
# The arrows' pivots are their own anchors: beside the table's ends, above the food screen's board (the
# lower 38 % of the screen). Both stay hidden until the ring holds more than three kinds.
write("PF_FoodCourt", court)
