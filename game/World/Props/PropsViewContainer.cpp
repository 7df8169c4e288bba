/*
 * Hides props and brings them back by switching renderers and particles, while the objects
 * themselves stay active. A PropsVisibilityChanger searches a box for containers, hides each one
 * and keeps the list, so that ShowAllProps reaches the same containers even if they have moved
 * since. Each container in turn remembers which particles it stopped.
 */
#include "game/World/Props/PropsViewContainer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Props {

// The list of stopped particles is left out, as it is filled only by Hide.
void PropsViewContainer::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_renderers));
    v(ENGINE_FIELD(_particles));
    v(ENGINE_FIELD(_statableObject));
}

void PropsViewContainer::Hide() {
    for (const auto& renderer : _renderers) {
        if (engine::Renderer* r = renderer.Get()) {
            r->SetEnabled(false);
        }
    }
    for (const auto& particles : _particles) {
        engine::ParticleSystem* p = particles.Get();
        // Particles already idle are not recorded, so Show does not start them. A second Hide
        // finds the first one's particles stopped and adds none twice.
        if (p && p->IsPlaying()) {
            p->Stop();
            _stopped.push_back(particles);
        }
    }
    if (auto* statable = _statableObject.Get()) {
        if (engine::ParticleSystem* vfx = statable->CurrentVFX()) {
            vfx->Stop();
        }
    }
}

void PropsViewContainer::Show() {
    for (const auto& renderer : _renderers) {
        if (engine::Renderer* r = renderer.Get()) {
            r->SetEnabled(true);
        }
    }
    for (const auto& particles : _stopped) {
        if (engine::ParticleSystem* p = particles.Get()) {
            p->Play();
        }
    }
    // Without this, a second Show would replay the particles.
    _stopped.clear();
    // The effect is asked for again, not remembered from Hide, so one that began while the prop
    // was hidden is played.
    if (auto* statable = _statableObject.Get()) {
        if (engine::ParticleSystem* vfx = statable->CurrentVFX()) {
            vfx->Play();
        }
    }
}

void PropsVisibilityChanger::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_boxSize));
}

void PropsVisibilityChanger::Search() {
    std::vector<engine::Collider*> colliders =
        engine::Physics::OverlapBox(GetTransform().Position(), _boxSize * 0.5f, engine::Quaternion::identity,
                                    engine::Physics::AllLayers());
    if (colliders.empty()) {
        return;
    }
    _found.clear();
    for (engine::Collider* collider : colliders) {
        // Only a container on the collider's own object counts; colliders without one are passed
        // over.
        if (auto* container = collider->GetGameObject().GetComponent<PropsViewContainer>()) {
            _found.emplace_back(container);
        }
    }
}

void PropsVisibilityChanger::HideAllProps() {
    Search();
    for (const auto& container : _found) {
        if (PropsViewContainer* c = container.Get()) {
            c->Hide();
        }
    }
}

void PropsVisibilityChanger::ShowAllProps() {
    for (const auto& container : _found) {
        if (PropsViewContainer* c = container.Get()) {
            c->Show();
        }
    }
    // Forgetting the list makes a repeated ShowAllProps do nothing.
    _found.clear();
}

}  // namespace game::Props

ENGINE_REGISTER_COMPONENT(game::Props::PropsViewContainer);
ENGINE_REGISTER_COMPONENT(game::Props::PropsVisibilityChanger);
