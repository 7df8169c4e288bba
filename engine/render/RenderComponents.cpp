/*
 * Makes the built-in render component types known to ComponentRegistry with one Register call per
 * type, which is why their headers are all included here.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshOutline.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SplineContainer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VideoPlayer.h"

namespace engine {

// The types are template arguments, so the list is fixed when the program is built. A new render
// component needs its header above and its own line here; leaving the line out gives no compile
// error.
void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<Light>();
    ComponentRegistry::Register<MeshFilter>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<MeshOutline>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<LineRenderer>();
    ComponentRegistry::Register<TrailRenderer>();
    ComponentRegistry::Register<BillboardRenderer>();
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<SplineContainer>();
    ComponentRegistry::Register<VideoPlayer>();
}

}  // namespace engine
