/*
 * Checks that setting a record equal to the current one stays silent while a change in one field
 * is passed on.
 */
#include "game/Player/InputRelated/InputStateService.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"

namespace game::InputRelated {
namespace {

TEST(InputStateServiceTest, AnInputRecordEqualInTriggerPositionAndBodyNotifiesNobody) {
    // Created first, before the game object that carries the body.
    engine::Runtime runtime;
    engine::Rigidbody& body = engine::GameObject::Create("Body").AddComponent<engine::Rigidbody>();
    InputStateService service;
    std::vector<InputData> seen;
    auto subscription =
        service.InputDataObservable().Subscribe([&](const InputData& data) { seen.push_back(data); });
    ASSERT_EQ(seen.size(), 1u) << "the current record at once";
    EXPECT_EQ(static_cast<int>(seen[0].TriggerType()), 0);

    const InputData drag(InputTriggerType::Drag, {1, 2, 0}, nullptr);
    // The second call repeats the first and is dropped; the third changes just the body, the
    // fourth just the trigger.
    service.InputDataObservable().SetValue(drag);
    service.InputDataObservable().SetValue(InputData(InputTriggerType::Drag, {1, 2, 0}, nullptr));
    service.InputDataObservable().SetValue(InputData(InputTriggerType::Drag, {1, 2, 0}, &body));
    service.InputDataObservable().SetValue(InputData(InputTriggerType::PointerUp, {1, 2, 0}, &body));
    // One record on subscribing plus three changes make four; the repeated drag would have made
    // five.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2].Rigidbody(), &body);
    EXPECT_EQ(seen[3].TriggerType(), InputTriggerType::PointerUp);
    // Ends the subscription while seen, which the callback holds by reference, still exists.
    subscription->Dispose();
}

}  // namespace
}  // namespace game::InputRelated
