# The pieces every content generator builds templates from: references, colours, vectors, meshes and
# objects, as the engine's template loader reads them. Generators run from the repository root and import
# it with:
#   sys.path.insert(0, "tools/content"); from templatekit import R, col, v3, mesh, obj

def R(path, comp): return {"ref": path, "component": comp}
def col(r, g, b, a=1): return {"r": r, "g": g, "b": b, "a": a}
def v3(x, y, z): return {"x": x, "y": y, "z": z}
def mesh(mesh_name, color): return [{"type": "MeshFilter", "fields": {"_mesh": mesh_name}},
                                    {"type": "MeshRenderer", "fields": {"_color": color}}]
def obj(name, pos=(0, 0, 0), scale=None, rot=None, comps=None, children=None, layer=None, active=True):
    o = {"name": name, "position": v3(*pos)}
    if scale: o["scale"] = v3(*scale)
    if rot: o["rotation"] = v3(*rot)
    if layer: o["layer"] = layer
    o["components"] = comps or []
    if children: o["children"] = children
    if not active: o["active"] = False
    return o
