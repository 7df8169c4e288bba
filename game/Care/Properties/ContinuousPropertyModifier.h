#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "game/Care/Properties/AbstractPropertyModifier.h"
#include "game/Care/Properties/IModifierByTime.h"

namespace game::Properties {

// Changes its need by a rate per second of real time (the engine's real-time clock), applied by Modify
// over the time since its previous application; the first Modify only notes the time. Never dies.
template <class T>
class ContinuousPropertyModifier : public AbstractPropertyModifier<T>, public IModifierByTime {
public:
    void Modify() override {
        float now = RealTime();
        if (_prevModifyTime != 0) {
            if (this->property) {
                this->property->UpdateLevelValue(_diffBySecond * (now - _prevModifyTime));
            }
            now = RealTime();
        }
        _prevModifyTime = now;
    }
    bool IsAlive() const override { return true; }
    float DiffBySecond() const override { return _diffBySecond; }
    void ModifyByTimeInterval(engine::TimeSpan interval) override {
        if (this->property) {
            this->property->UpdateLevelValue(_diffBySecond * static_cast<float>(interval.TotalSeconds()));
        }
        _prevModifyTime = RealTime();
    }
    float PrevModifyTime() const noexcept { return _prevModifyTime; }

    void Fields(engine::FieldVisitor& v) override {
        AbstractPropertyModifier<T>::Fields(v);
        v(ENGINE_FIELD(_diffBySecond));
        v(ENGINE_FIELD(_prevModifyTime));
    }

protected:
    ContinuousPropertyModifier(float diffBySecond, std::vector<std::string> initialTags)
        : AbstractPropertyModifier<T>(std::move(initialTags)), _diffBySecond(diffBySecond) {}

private:
    static float RealTime() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

    float _diffBySecond = 0;
    float _prevModifyTime = 0;
};

}  // namespace game::Properties
