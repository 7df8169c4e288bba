/*
 * Checks the time arithmetic and binding of continuous modifiers through the mood one, with a fake
 * clock in place of real time. The fixture binds a modifier draining 0.001 per second to a mood of
 * 0.5, and each test moves the clock between applications.
 */
#include "game/Care/Properties/ContinuousPropertyModifier.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Runtime.h"
#include "game/Care/Properties/ContinuousMoodModifier.h"
#include "game/Care/Properties/EnergyProperty.h"

namespace game::Properties {
namespace {

class ContinuousModifierTest : public ::testing::Test {
protected:
    ContinuousModifierTest() {
        // Moves off zero, because a previous time of 0 means "not applied yet" to Modify.
        _clock->AdvanceSeconds(5);
        _modifier->SetProperty(_mood);
    }
    // Declaration order matters: the clock must exist before the override that takes it, and the
    // override before the runtime.
    std::shared_ptr<engine::FakeClock> _clock = std::make_shared<engine::FakeClock>();
    engine::ClockOverride _override{_clock};
    engine::Runtime _runtime;
    std::shared_ptr<MoodProperty> _mood = std::make_shared<MoodProperty>(0.5f);
    std::shared_ptr<ContinuousMoodModifier> _modifier =
        std::make_shared<ContinuousMoodModifier>(-0.001f, std::vector<std::string>{"tag"});
};

TEST_F(ContinuousModifierTest, TheFirstModifyOnlyNotesTheTimeThenRealTimeCounts) {
    _modifier->Modify();
    EXPECT_FLOAT_EQ(_mood->Level().Value(), 0.5f);
    _clock->AdvanceSeconds(10);
    _modifier->Modify();
    // 10 s at -0.001 per second takes 0.01 from 0.5.
    EXPECT_NEAR(_mood->Level().Value(), 0.49f, 1e-5f);
    EXPECT_TRUE(_modifier->IsAlive());
    EXPECT_EQ(_modifier->Tags(), std::vector<std::string>{"tag"});
}

TEST_F(ContinuousModifierTest, AnIntervalAppliesAtOnceAndTheNextModifyCountsFromThen) {
    auto hour = std::make_shared<ContinuousMoodModifier>(-1.0f / 3600.0f, std::vector<std::string>{});
    hour->SetProperty(_mood);
    hour->Modify();
    _clock->AdvanceSeconds(100);  // spent before the catch-up: not counted again
    hour->ModifyByTimeInterval(engine::TimeSpan::FromHours(1));
    // An hour at -1/3600 per second is -1, clamped to 0 from 0.5.
    EXPECT_FLOAT_EQ(_mood->Level().Value(), 0.0f);
    _mood->SetLevel(1);
    _clock->AdvanceSeconds(36);
    hour->Modify();
    // Only the 36 s since the catch-up count: 1 - 36/3600 = 0.99.
    EXPECT_NEAR(_mood->Level().Value(), 0.99f, 1e-5f);
    // A negative span changes the level the other way.
    hour->ModifyByTimeInterval(-engine::TimeSpan::FromSeconds(360));
    // -360 s at a negative rate adds 0.1, and 1.09 clamps to 1.
    EXPECT_FLOAT_EQ(_mood->Level().Value(), 1.0f);
}

TEST_F(ContinuousModifierTest, BindingTakesOnlyTheModifiersNeedClass) {
    // The wrong class replaces the fixture's mood binding with null.
    _modifier->SetProperty(std::static_pointer_cast<IProperty>(std::make_shared<EnergyProperty>(1.0f)));
    EXPECT_EQ(_modifier->Property(), nullptr);
    _modifier->Modify();
    _clock->AdvanceSeconds(1);
    _modifier->Modify();  // unbound: nothing happens
    PropertiesSet set;
    set.Add(std::make_shared<EnergyProperty>(1.0f)).Add(_mood);
    _modifier->SetFromPropertySet(set);
    EXPECT_EQ(_modifier->Property(), _mood);
}

}  // namespace
}  // namespace game::Properties
