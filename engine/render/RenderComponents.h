#pragma once

namespace engine {

// Registers the render components (Camera, Light, MeshFilter, MeshRenderer, MeshOutline,
// ParticleSystem, LineRenderer, TrailRenderer, BillboardRenderer, SpriteRenderer, SplineContainer,
// VideoPlayer) with the ComponentRegistry, so that templates can name them. Idempotent; call once at
// start-up.
void RegisterRenderComponents();

}  // namespace engine
