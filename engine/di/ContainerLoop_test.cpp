/*
 * Checks where a container's ticks fall within a frame and that they stop with the ContainerLoop.
 * A component, a ticking class and a loop hook each write to one shared journal, whose order is
 * then compared with the expected frame.
 */
#include "engine/di/ContainerLoop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Static, so entries outlast a test; clear it before recording.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Mover : public Component {
    ENGINE_COMPONENT(Mover)
public:
    void Update() override { Journal().push_back("component update"); }
    void LateUpdate() override { Journal().push_back("component late update"); }
};

class Scroller : public ITickable, public ILateTickable {
    ENGINE_TYPE_NAME(Scroller)
public:
    void Tick() override { Journal().push_back("tick"); }
    void LateTick() override { Journal().push_back("late tick"); }
};

TEST(ContainerLoopTest, TicksAfterComponentsAndBeforeLaterHooksWhileItLives) {
    Journal().clear();
    Runtime runtime;
    DiContainer container;
    container.BindInterfacesAndSelfTo<Scroller>().AsSingle();
    container.Start();
    auto child = container.CreateChild();
    child->Bind<Scroller>().AsSingle();
    child->Start();
    GameObject::Create("mover").AddComponent<Mover>();
    // A marker in the same phase, showing that the ticks come before later hooks.
    runtime.Loop().Add(LoopPhase::Update, LoopOrder::TaskContinuations, [] { Journal().push_back("tasks"); });

    // Optional, so the loop can end while the container and runtime live on.
    std::optional<ContainerLoop> loop(std::in_place, container);
    runtime.Frame(0.02f);
    // Each tick appears twice, for the root's Scroller and the child's, through one ContainerLoop.
    EXPECT_THAT(Journal(), ElementsAre("component update", "tick", "tick", "tasks", "component late update",
                                       "late tick", "late tick"));
    Journal().clear();
    loop.reset();
    runtime.Frame(0.02f);
    EXPECT_THAT(Journal(), ElementsAre("component update", "tasks", "component late update"));
}

}  // namespace
}  // namespace engine
