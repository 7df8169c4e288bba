#pragma once

// Helpers of the tests that end the game during its start-up.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogEntry.h"
#include "engine/di/DiContainer.h"
#include "game/Bootstrap/SceneContext.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"
#include "packages/navigation/Queue/QueueNavigator.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Bootstrap::Testing {

// Whether the game scene's navigator shows the main screen: the start-up is over.
inline bool MainScreenShown() {
    engine::GameObject* object = engine::GameObject::Find("SceneContext");
    SceneContext* context = object ? object->GetComponent<SceneContext>() : nullptr;
    if (!context || !context->GetContainer()) {
        return false;
    }
    auto navigator = context->GetContainer()->TryResolve<Navigation::Stack::StackNavigator>(
        "GameHorizontalStackNavigator");
    return navigator && dynamic_cast<UI::Root::Screens::MainScreen*>(navigator->Current()) != nullptr;
}

// Takes away the offer modals that a first session's cascade queues above the game, so that taps reach
// the game; `frames` runs the frames after each (the next modal of the cascade comes in them).
template <class F>
void DismissOffers(engine::DiContainer& project, F&& frames) {
    auto queue = project.TryResolve<Navigation::Queue::QueueNavigator>("OffersHorizontalNavigator");
    for (int i = 0; queue && i < 8 && queue->QueueSize() > 0; ++i) {
        queue->Dequeue();
        frames();
    }
}

// What the end of a run logged (the entries from `from` on) that it must not: a warning or an error, or a
// step of the start-up (only the line saying where it stopped may come).
inline std::vector<std::string> TeardownFaults(const std::vector<engine::LogEntry>& entries,
                                               std::size_t from) {
    std::vector<std::string> faults;
    for (std::size_t i = from; i < entries.size(); ++i) {
        const engine::LogEntry& entry = entries[i];
        const bool step = entry.message.rfind("Bootstrap: ", 0) == 0 &&
                          entry.message.rfind("Bootstrap: stopped during ", 0) != 0;
        if (entry.level != engine::LogLevel::Info || step) {
            faults.push_back(std::string(engine::ToString(entry.level)) + ": " + entry.message);
        }
    }
    return faults;
}

}  // namespace game::Bootstrap::Testing
