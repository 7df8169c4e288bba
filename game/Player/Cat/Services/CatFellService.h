/*
 * Keeps the cool-down as an observable flag that others can read but only the service changes,
 * together with the lifetime that tells a pending wait its service is gone.
 */
#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "engine/core/TypeName.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Player/Cat/Services/ICatFellService.h"

namespace game::Cat {

class CatFellService final : public ICatFellService {
    ENGINE_TYPE_NAME(CatFellService)

public:
    ~CatFellService() override;

    const engine::IReadOnlyReactiveProperty<bool>& OnCoolDown() const override {
        return _onCoolDown.AsReadOnly();
    }
    void ApplyCoolDown(float seconds) override;

private:
    engine::Task<> CoolDown(float seconds);

    // True from the accepted request until its delay has passed; it doubles as the guard against a
    // second cool-down.
    engine::ReactiveProperty<bool> _onCoolDown{false};
    engine::Lifetime _lifetime;
};

}  // namespace game::Cat
