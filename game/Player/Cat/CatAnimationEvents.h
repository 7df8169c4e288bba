#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game::Cat {

// Relays the animator's events of the cat (on the animated object) to those who listen.
class CatAnimationEvents final : public engine::Component {
    ENGINE_COMPONENT(CatAnimationEvents)

public:
    engine::Event<> TurnInStart;
    engine::Event<> TurnInEnd;
    engine::Event<> TurnOutStart;
    engine::Event<> TurnOutEnd;
    engine::Event<> LowJumpEnd;

    // Animation event receivers.
    void OnTurnInStart() { TurnInStart.Raise(); }
    void OnTurnInEnd() { TurnInEnd.Raise(); }
    void OnTurnOutStart() { TurnOutStart.Raise(); }
    void OnTurnOutEnd() { TurnOutEnd.Raise(); }
    void LowJumpEnded() { LowJumpEnd.Raise(); }

    // Registers the receivers above with the animation events (once per process).
    static void RegisterEvents();
};

}  // namespace game::Cat
