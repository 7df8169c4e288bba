# Writes the washing corner (content/templates/PF_WashingCorner.json), the shelf soap (PF_Soap), the world
# soap (PF_WorldSoap) and the washing cat's animator (content/animators/WashingCatAnimator.json).
import math, random
from kit import colour, particles_with, ref, v3, write
def box(name, pos, scale, color, extra=None, children=None, mesh="Cube", active=True):
    o = {"name": name, "position": v3(*pos), "scale": v3(*scale),
         "components": [{"type":"MeshFilter","fields":{"_mesh":mesh}},{"type":"MeshRenderer","fields":{"_color":color}}] + (extra or [])}
    if children: o["children"] = children
    if not active: o["active"] = False
    return o

ORANGE = colour(0.95,0.6,0.3)
random.seed(7)

# --- the washing cat's animator ---
def clip(name, length, loop, curves):
    return {"name": name, "length": length, "loop": loop,
            "curves": [{"path": p, "property": prop, "keys": keys} for p, prop, keys in curves]}
clips = [
    clip("WashIdle", 2.0, True, [("Body", "localPosition.y", [[0,0],[1,0.02],[2,0]])]),
    clip("WashLanding", 0.5, False, [("Body", "localScale.y", [[0,0.75],[0.25,1.1],[0.5,1]])]),
    clip("WashShaking", 0.8, False, [("Body", "localEulerAngles.z", [[0,0],[0.1,20],[0.2,-20],[0.3,20],[0.4,-20],[0.5,15],[0.6,-15],[0.8,0]])]),
    clip("WashSneeze", 2.8, False, [("Body/Head", "localEulerAngles.x", [[0,0],[1.0,-15],[1.3,20],[1.6,0],[2.8,0]])]),
    clip("WashEyes", 4.467, False, [("Body/Head", "localEulerAngles.z", [[0,0],[0.5,10],[1.0,-10],[1.5,10],[2.0,-10],[4.467,0]])]),
    clip("WashMouth", 3.133, False, [("Body/Head", "localEulerAngles.x", [[0,0],[1.2,10],[2.0,10],[3.133,0]])]),
    clip("WashFart", 1.6, False, [("Body", "localEulerAngles.x", [[0,0],[0.7,-12],[1.0,0],[1.6,0]])]),
    clip("WashLaugh", 1.8, False, [("Body", "localPosition.y", [[0,0],[0.2,0.05],[0.4,0],[0.6,0.05],[0.8,0],[1.8,0]])]),
]
states = [("Idle","WashIdle",None),("Landing","WashLanding","Idle"),("Shaking","WashShaking","Idle"),
          ("Soap_Interaction_1","WashSneeze","Idle"),("Soap_Interaction_2","WashEyes","Idle"),
          ("Soap_Interaction_3","WashMouth","Idle"),("Fart_1","WashFart",None),("Laugh_1","WashLaugh","Idle")]
animator = {"name": "WashingCatAnimator",
    "parameters": [{"name": s, "type": "Trigger"} for s,_,_ in states],
    "clips": clips,
    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Idle",
        "states": [{"name": s, "clip": c, "transitions": ([{"to": t, "hasExitTime": True, "exitTime": 1, "conditions": []}] if t else [])} for s,c,t in states],
        "anyState": [{"to": s, "conditions": [{"parameter": s, "mode": "If"}], "canTransitionToSelf": s != "Idle"} for s,_,_ in states]}]}
write("WashingCatAnimator", animator, "animators", newline=False)

particles = particles_with(("count",), count=12, loop=False, duration=0.5, max_particles=40, lifetime=(0.4, 0.7), radius=0.05,
                    bursts_first=True)
def burst(speed, size=0.05):
    return {"speed": (speed*0.5, speed), "size": (size*0.7, size)}

# --- the washing cat: a primitive cat with 20 regions of 8 bubbles ---
SEAT = (0, 0.45, 0.0)
regions = []
region_refs = []
for row in range(4):
    for c in range(5):
        i = row*5 + c
        name = "R%02d" % i
        x = -0.3 + 0.15*c
        y = 0.15 + 0.16*row
        z = -0.3 + 0.05*abs(c-2)
        path = "Tub/Cat/Bubbles/" + name
        region_refs.append(ref(path, "BubbleContainer"))
        bubbles = []
        brefs = []
        for b in range(8):
            bname = "B%d" % b
            a = 2*math.pi*b/8
            off = (round(0.05*math.cos(a),3), round(0.05*math.sin(a),3), round(-0.03 - 0.02*(b%2),3))
            bpath = path + "/" + bname
            brefs.append(ref(bpath, "SoapBubble"))
            bubbles.append({"name": bname, "position": v3(*off), "components": [{"type":"SoapBubble","fields":{
                "_view": ref(bpath+"/View","Transform"), "_shapedRenderer": ref(bpath+"/View","MeshRenderer"),
                "_shapedMeshFilter": ref(bpath+"/View","MeshFilter")}}],
                "children": [{"name":"View","active":False,"components":[{"type":"MeshFilter","fields":{"_mesh":"Sphere"}},
                    {"type":"MeshRenderer","fields":{"_color":colour(0.95,0.97,1.0)}}]}]})
        regions.append({"name": name, "position": v3(x,y,z), "components": [
            {"type":"BoxCollider","fields":{"_isTrigger":True,"_size":v3(0.14,0.15,0.3)}},
            {"type":"BubbleContainer","fields":{"_collider":ref(path,"BoxCollider"),
                "_blowParticles":ref(path+"/Blow","ParticleSystem"),"_overrideBlowParticles":ref(path+"/Override","ParticleSystem"),
                "_presetedBubbles":brefs}}],
            "children": bubbles + [particles("Blow",(0,0,-0.05),colour(0.7,0.85,1.0),8,**burst(0.8)), particles("Override",(0,0,-0.05),colour(1,1,1),8,**burst(0.5))]})

cat_model = {"name": "Model", "active": False, "components": [
        {"type":"Animator","fields":{"_controller":"WashingCatAnimator"}},
        {"type":"WashingCatAnimator","fields":{
            "_mouthParticles":[ref("Tub/Cat/Model/Body/Head/Mouth1","ParticleSystem"),ref("Tub/Cat/Model/Body/Head/Mouth2","ParticleSystem")],
            "_eyesParticles":[ref("Tub/Cat/Model/Body/Head/EyeTearsL","ParticleSystem"),ref("Tub/Cat/Model/Body/Head/EyeTearsR","ParticleSystem")],
            "_backParticles":ref("Tub/Cat/Model/Body/Back","ParticleSystem"),
            "_bubbbleSprite":ref("Tub/Cat/Model/Body/Head/SneezeBubble","Transform"),
            "animator":ref("Tub/Cat/Model","Animator")}}],
    "children": [{"name":"Body","children":[
        box("Torso",(0,0.25,0),(0.6,0.55,0.45),ORANGE,mesh="Sphere"),
        box("Tail",(0,0.3,0.28),(0.08,0.08,0.4),ORANGE,mesh="Capsule"),
        {"name":"Head","position":v3(0,0.7,-0.05),"children":[
            box("Skull",(0,0,0),(0.42,0.38,0.38),ORANGE,mesh="Sphere"),
            box("EarL",(-0.13,0.2,0),(0.1,0.14,0.06),ORANGE),
            box("EarR",(0.13,0.2,0),(0.1,0.14,0.06),ORANGE),
            box("EyeL",(-0.08,0.04,-0.17),(0.07,0.07,0.04),colour(0.1,0.1,0.1),mesh="Sphere"),
            box("EyeR",(0.08,0.04,-0.17),(0.07,0.07,0.04),colour(0.1,0.1,0.1),mesh="Sphere"),
            box("Nose",(0,-0.04,-0.19),(0.05,0.04,0.03),colour(0.9,0.45,0.5),mesh="Sphere"),
            box("SneezeBubble",(0,-0.03,-0.22),(0,0,0),colour(0.85,0.95,1.0,0.8),mesh="Sphere",active=False),
            particles("Mouth1",(0,-0.1,-0.18),colour(1,1,1),6,**burst(0.6)), particles("Mouth2",(0,-0.1,-0.18),colour(0.8,0.9,1),6,**burst(0.8)),
            particles("EyeTearsL",(-0.08,0.04,-0.2),colour(0.5,0.7,1),6,**burst(0.4)), particles("EyeTearsR",(0.08,0.04,-0.2),colour(0.5,0.7,1),6,**burst(0.4))]},
        particles("Back",(0,0.2,0.25),colour(0.6,0.8,0.4),14,**burst(0.6, 0.08))]}]}

washing_cat = {"name": "Cat", "position": v3(0,0,0), "components": [
        {"type":"WashingCat","fields":{"_bubbleProvider":ref("Tub/Cat/Bubbles","BubbleContainersProvider"),
            "_catView":ref("Tub/Cat/Model","WashingCatAnimator"),"_catPosition":ref("Tub/Cat/Seat","Transform")}}],
    "children": [{"name":"Seat","position":v3(*SEAT)}, cat_model,
        {"name":"Bubbles","position":v3(*SEAT),"components":[{"type":"BubbleContainersProvider","fields":{"containers":region_refs}}],"children":regions}]}
# regions' world positions follow the seat; the model falls into the seat

# --- the washer ---
washer = {"name":"Washer","position":v3(1.0,1.55,-0.3),"components":[
        {"type":"Rigidbody","fields":{"_isKinematic":True,"_useGravity":False}},
        {"type":"BoxCollider","fields":{"_size":v3(0.4,0.35,0.4)}},
        {"type":"Washer","fields":{"_particles":ref("Washer/Can/Spray","ParticleSystem"),"_emissionRate":0.12,
            "_cleaner":ref("Washer/Drop","WasherCleaner"),"_spawnPoint":ref("Washer/Spawn","Transform"),
            "_canView":ref("Washer/Can","Transform"),"_zOffset":-0.3}}],
    "children":[
        {"name":"Can","children":[box("Pot",(0,0,0),(0.3,0.28,0.3),colour(0.3,0.65,0.9),mesh="Cylinder"),
                                  box("Rose",(0,-0.2,0),(0.2,0.06,0.2),colour(0.75,0.8,0.85),mesh="Cylinder"),
                                  particles("Spray",(0,-0.24,0),colour(0.6,0.85,1,0.8),6,loop=True,**burst(0.8, 0.03))]},
        {"name":"Spawn","position":v3(0,-0.28,0.15)},
        {"name":"Drop","active":False,"scale":v3(0.06,0.09,0.06),"components":[
            {"type":"MeshFilter","fields":{"_mesh":"Sphere"}},{"type":"MeshRenderer","fields":{"_color":colour(0.45,0.7,1.0)}},
            {"type":"Rigidbody","fields":{"_isKinematic":True,"_useGravity":False}},
            {"type":"SphereCollider","fields":{"_isTrigger":True,"_radius":1.2}},
            {"type":"WasherCleaner","fields":{"_speed":3.0}}]}]}

# --- the shelf: three cells and two arrows, labels on the corner's canvas ---
cells = []
cell_refs = []
labels = []
for i in range(3):
    cname = "Cell%d" % i
    cpath = "Shelf/View/" + cname
    lpath = "Labels/Label%d" % i
    cell_refs.append(ref(cpath, "SoapViewCell"))
    cells.append({"name": cname, "position": v3(-0.34 + 0.34*i, 0.12, 0), "components": [
        {"type":"SoapViewCell","fields":{"_amountText":ref(lpath+"/Amount/Text","Text"),"_amountPanel":ref(lpath+"/Amount","Image"),
            "_soapParent":ref(cpath+"/Slot","Transform"),"_purchasePanel":ref(lpath+"/Buy","SoapPurchasePanel"),
            "_labels":ref(lpath,"RectTransform")}}],
        "children":[{"name":"Slot","position":v3(0,0.08,0)}]})
    def rect(name, pos, size, comps, children=None, active=True, anchor=(0.5,0.5)):
        o={"name":name,"components":[{"type":"RectTransform","fields":{"_anchorMin":{"x":anchor[0],"y":anchor[1]},"_anchorMax":{"x":anchor[0],"y":anchor[1]},
            "_anchoredPosition":{"x":pos[0],"y":pos[1]},"_sizeDelta":{"x":size[0],"y":size[1]}}}]+comps}
        if children: o["children"]=children
        if not active: o["active"]=False
        return o
    text = lambda name, t, size, fs: rect(name,(0,0),size,[{"type":"Text","fields":{"_text":t,"_fontSize":fs,"_alignment":"MiddleCenter","_color":colour(1,1,1)}}])
    # A cell's labels show while the cell does (off until a wash starts).
    labels.append(rect("Label%d"%i,(0,0),(60,60),[],anchor=(0,0),active=False,children=[
        rect("Amount",(0,-34),(34,22),[{"type":"Image","fields":{"_color":colour(0.2,0.3,0.5,0.85)}}],children=[text("Text","0",(34,22),16)]),
        rect("Buy",(0,0),(54,58),[{"type":"Image","fields":{"_color":colour(0.95,0.95,0.9,0.9)}},{"type":"Button"},{"type":"SoapPurchasePanel","fields":{
            "_soapIcon":ref(lpath+"/Buy/Icon","Image"),"_currencyIcon":ref(lpath+"/Buy/Price/Currency","Image"),
            "_purchaseCurrencyIcon":ref(lpath+"/Buy/Price","Image"),"_price":ref(lpath+"/Buy/Price/Text","Text")}}],active=False,children=[
            rect("Icon",(0,10),(30,30),[{"type":"Image"}]),
            rect("Price",(0,-18),(52,20),[{"type":"Image"}],children=[
                rect("Currency",(-17,0),(14,14),[{"type":"Image"}]),
                rect("Text",(7,0),(36,20),[{"type":"Text","fields":{"_text":"0","_fontSize":14,"_alignment":"MiddleCenter","_color":colour(0.1,0.1,0.1)}}])])])]))
shelf = {"name":"Shelf","position":v3(-0.78,0.72,-0.3),"components":[{"type":"SoapContainer","fields":{"_view":ref("Shelf/View","SoapContainerView")}}],
    "children":[box("Board",(0,0,0),(1.3,0.06,0.3),colour(0.6,0.42,0.28)),
        {"name":"View","components":[{"type":"SoapContainerView","fields":{"_nextSoapButton":ref("Shelf/View/Next","SoapContainerButton"),
            "_prevSoapButton":ref("Shelf/View/Prev","SoapContainerButton"),"_cells":cell_refs}}],
         "children": cells + [
            box("Next",(0.58,0.1,0),(0.14,0.14,0.08),colour(0.95,0.8,0.3),extra=[{"type":"BoxCollider"},{"type":"SoapContainerButton","fields":{"_collider":ref("Shelf/View/Next","BoxCollider")}}],mesh="Cube",active=False),
            box("Prev",(-0.58,0.1,0),(0.14,0.14,0.08),colour(0.95,0.8,0.3),extra=[{"type":"BoxCollider"},{"type":"SoapContainerButton","fields":{"_collider":ref("Shelf/View/Prev","BoxCollider")}}],mesh="Cube",active=False)]}]}
# shelf's cells off until a wash starts
for c in shelf["children"][1]["children"][:3]:
    c["active"] = False

corner = {"name":"PF_WashingCorner","position":v3(0,0,0),
    "components":[
        {"type":"WashingZone","fields":{
            "_clickableObject":ref("Tub","ClickableObject"),
            "_disabledItems":["UI","INPUT","CAT_VISIBILITY","CAMERA"],
            "_cat":ref("Tub/Cat","WashingCat"),"_itemPicker":ref("Picker","WashingMovablePicker"),
            "_soapContainer":ref("Shelf","SoapContainer"),"_zoomPoint":ref("ZoomPoint","Transform"),
            "_washingZoomPoint":ref("WashingZoomPoint","Transform"),"_objectsController":ref("","WashingZoneObjectsController"),
            "_catExitZone":ref("ExitPoint","Transform"),"propsChanger":ref("PropsChanger","PropsVisibilityChanger")}},
        {"type":"WashingZoneObjectsController","fields":{"_table":ref("Table","Transform"),"_bucket":ref("Bucket","Transform"),"_soapContainer":ref("Shelf","SoapContainer")}},
        {"type":"WashingSystemInstaller","fields":{"_washingZone":ref("","WashingZone")}}],
    "children":[
        # The tub is also the place the dragged cat is dropped on to start a wash. Its collider takes in the
        # washing cat's bubble regions above the water (triggers that stay on after a wash), so that a tap on
        # the tub meets the tub first.
        {"name":"Tub","layer":"Interactable","position":v3(0,0,0.3),"components":[{"type":"BoxCollider","fields":{"_center":v3(0,0.6,-0.05),"_size":v3(1.3,1.2,0.9)}},{"type":"ClickableObject"},
            {"type":"MeshOutline","enabled":False,"fields":{"_renderers":[ref("Tub/Basin","MeshRenderer")]}},
            {"type":"InteractableOutline","fields":{"_renderers":[ref("Tub/Basin","MeshRenderer")],"_outline":ref("Tub","MeshOutline")}},
            {"type":"WashingZoneInteractableObject","fields":{"_washingZone":ref("","WashingZone"),"_interactableOutline":ref("Tub","InteractableOutline")}}],
         "children":[box("Basin",(0,0.2,0),(1.3,0.4,0.8),colour(0.92,0.93,0.96)),
                     box("Water",(0,0.41,0),(1.15,0.02,0.65),colour(0.6,0.8,0.95)),
                     washing_cat]},
        {"name":"Table","position":v3(1.15,0,0.1),"children":[box("Top",(0,0.8,0),(0.6,0.05,0.45),colour(0.55,0.38,0.25)),
             box("Leg",(0,0.4,0),(0.08,0.8,0.08),colour(0.45,0.3,0.2))]},
        {"name":"Bucket","position":v3(-0.85,0,-0.3),"children":[box("Pail",(0,0.2,0),(0.35,0.4,0.35),colour(0.45,0.55,0.6),mesh="Cylinder")]},
        shelf,
        dict(washer, position=v3(1.15,1.0,0.1)),
        {"name":"Picker","position":v3(0,0,0.3),"components":[{"type":"WashingMovablePicker","fields":{
            "_xBorder":{"x":-1.3,"y":1.3},"_yBorder":{"x":0.45,"y":1.9},"_dragSpeed":14}}]},
        {"name":"ZoomPoint","position":v3(0,1.35,-3.6)},
        {"name":"WashingZoomPoint","position":v3(0,1.25,-1.9)},
        {"name":"ExitPoint","position":v3(-1.8,0,-0.9)},
        {"name":"PropsChanger","position":v3(0,1,0),"components":[{"type":"PropsVisibilityChanger","fields":{"_boxSize":v3(3.5,2.5,2.5)}}]},
        {"name":"Labels","components":[{"type":"Canvas","fields":{"_sortingOrder":5}},{"type":"GraphicRaycaster"}],"children":labels}]}
write("PF_WashingCorner", corner, newline=False)

# --- a soap of the shelf ---
soap = {"name":"PF_Soap","components":[
        {"type":"Rigidbody","fields":{"_isKinematic":True,"_useGravity":False}},
        {"type":"BoxCollider","fields":{"_size":v3(0.26,0.16,0.26)}},
        {"type":"Soap","fields":{"_collider":ref("","BoxCollider"),"_soapingCollider":ref("Lather","SphereCollider"),
            "_model":ref("Model","Transform"),"_targetAngle":v3(-60,0,0),"_enableRotation":True}}],
    "children":[{"name":"Lather","position":v3(0,0,0.75),"components":[{"type":"SphereCollider","fields":{"_isTrigger":True,"_radius":0.1}}]},
                box("Model",(0,0,0),(0.24,0.12,0.16),colour(1,1,1))]}
write("PF_Soap", soap, newline=False)

world_soap = {"name":"PF_WorldSoap","scale":v3(0.26,0.12,0.18),"components":[
        {"type":"MeshFilter","fields":{"_mesh":"Cube"}},{"type":"MeshRenderer","fields":{"_color":colour(0.55,0.85,1.0)}},
        {"type":"BoxCollider"},{"type":"WorldObject","fields":{"_id":""}},{"type":"ClickableObject"},
        {"type":"SoapCollectable","fields":{"_soapType":"BLUE"}}]}
write("PF_WorldSoap", world_soap, newline=False)
