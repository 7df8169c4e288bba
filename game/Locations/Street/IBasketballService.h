#pragma once

#include "engine/core/TypeName.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/Unit.h"

namespace game::Locations::Street {

// What the hoop's balls and place share: the throw that asks for the next ball, whether a throw happened
// in this visit, and whether balls can be grabbed.
class IBasketballService {
public:
    virtual ~IBasketballService() = default;
    virtual engine::ReactiveCommand<engine::Unit>& SpawnBall() = 0;
    virtual bool GiveEnergyOnExit() const = 0;
    virtual void SetGiveEnergyOnExit(bool value) = 0;
    virtual bool BasketballActive() const = 0;
    virtual void SetBasketballActive(bool value) = 0;
};

class BasketballService final : public IBasketballService {
    ENGINE_TYPE_NAME(BasketballService)

public:
    engine::ReactiveCommand<engine::Unit>& SpawnBall() override { return _spawnBall; }
    bool GiveEnergyOnExit() const override { return _giveEnergyOnExit; }
    void SetGiveEnergyOnExit(bool value) override { _giveEnergyOnExit = value; }
    bool BasketballActive() const override { return _basketballActive; }
    void SetBasketballActive(bool value) override { _basketballActive = value; }

private:
    engine::ReactiveCommand<engine::Unit> _spawnBall;
    bool _giveEnergyOnExit = false;
    bool _basketballActive = false;
};

}  // namespace game::Locations::Street
