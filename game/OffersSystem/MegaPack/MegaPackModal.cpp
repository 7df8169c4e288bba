/*
 * Carries the mega-pack modal's placement in through the container and its answer out through a
 * task. The opener binds the placement with BindPlacement, the modal reads it back with Placement,
 * and destruction settles an answer nobody gave.
 */
#include "game/OffersSystem/MegaPack/MegaPackModal.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"

namespace game::OffersSystem::MegaPack {

Navigation::Base::ContextDecorator MegaPackModal::BindPlacement(std::string placement) {
    // The decorator owns its copy of the text, as it may run after BindPlacement has returned.
    return [placement = std::move(placement)](engine::DiContainer& container) {
        container.BindInstance(std::string(placement)).WithId(PLACEMENT);
    };
}

void MegaPackModal::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_variantsContainer), engine::Required);
}

std::string MegaPackModal::Placement() const {
    // The binding is optional: a modal opened without a placement gives an empty string.
    const auto& placement = Get<engine::Optional<engine::Id<std::string, "MEGA_PACK_PLACEMENT">>>();
    return placement ? *placement : std::string();
}

void MegaPackModal::Start() {
    DefaultModal::Start();
    OnModalLoaded.Raise();
}

void MegaPackModal::OnDestroy() {
    // Has no effect once an answer is set; otherwise whoever awaits the modal would wait forever.
    SetResult(false);
    DefaultModal::OnDestroy();
}

}  // namespace game::OffersSystem::MegaPack

ENGINE_REGISTER_COMPONENT(game::OffersSystem::MegaPack::MegaPackModal);
