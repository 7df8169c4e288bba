/*
 * Checks what InjectInstance does with a tree that carries an installer component and with one
 * that does not. The first gets its own child container, kept by a ContainerOwner and disposed
 * with the root; the second is injected with the given container. The controller reports its hooks
 * to a shared journal, which lets the tests check the order of injection, Initialize and
 * LateDispose.
 */
#include "engine/di/ContainerOwner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerComponent.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/di/Uses.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class ScreenView : public engine::Uses<SignalBus>, public Component {
    ENGINE_COMPONENT(ScreenView)
public:
    void Construct() { injected = Get<SignalBus>() != nullptr; }
    bool injected = false;
};

class ScreenController : public engine::Uses<ScreenView, SignalBus>,
                         public IInitializable,
                         public ILateDisposable {
    ENGINE_TYPE_NAME(ScreenController)
public:
    // Get works in the constructor because the dependencies are given to the Uses base before it
    // runs.
    ScreenController() : view(Get<ScreenView>()) {}
    void Initialize() override {
        Journal().push_back(view->injected ? "init after view injected" : "init early");
    }
    void LateDispose() override { Journal().push_back("late dispose"); }
    std::shared_ptr<ScreenView> view;
};

// The screen pattern: the controller comes from a sub-container that holds the view.
class ScreenInstaller : public InstallerComponent {
    ENGINE_COMPONENT(ScreenInstaller)
public:
    void InstallBindings(DiContainer& container) override {
        container.BindInterfacesAndSelfTo<ScreenController>()
            .FromSubContainerResolve([this](DiContainer& sub) {
                // The view is bound only inside the sub-container and without ownership, as it
                // belongs to its game object.
                sub.BindInstance(*GetComponent<ScreenView>());
                sub.BindInterfacesAndSelfTo<ScreenController>().AsSingle();
            })
            .AsSingle()
            .NonLazy();
    }
};

class ContainerOwnerTest : public ::testing::Test {
protected:
    ContainerOwnerTest() {
        // The journal is static and would otherwise carry entries from one test to the next.
        Journal().clear();
        ComponentRegistry::Register<ScreenView>();
        project.Install<SignalBusInstaller>();
    }
    Runtime runtime;
    DiContainer project;
};

TEST_F(ContainerOwnerTest, TemplateInstanceWithInstallersGetsItsOwnContainerUntilDestroyed) {
    GameObject& root = GameObject::CreateDormant("Screen");
    root.AddComponent<ScreenView>();
    root.AddComponent<ScreenInstaller>();

    // Injected while dormant, so the view has its signal bus before Awaken.
    DiContainer& screen = project.InjectInstance(root);
    root.Awaken();
    ASSERT_NE(&screen, &project);
    EXPECT_EQ(screen.GetParent(), &project);
    EXPECT_TRUE(root.GetComponent<ScreenView>()->injected);
    EXPECT_EQ(root.GetComponent<ContainerOwner>()->GetContainer(), &screen);
    EXPECT_EQ(screen.Resolve<ScreenController>()->view.get(), root.GetComponent<ScreenView>());
    // Lookups walk up to parents, never down, so the project cannot see the screen's controller.
    EXPECT_EQ(project.TryResolve<ScreenController>(), nullptr);
    EXPECT_THAT(Journal(), ElementsAre("init after view injected"));
    // The root already holds a container, and a second one is refused.
    EXPECT_THROW(project.InjectInstance(root), DiError);

    Object::Destroy(root);
    runtime.Frame(0.02f);
    EXPECT_THAT(Journal(), ElementsAre("init after view injected", "late dispose"));
}

TEST_F(ContainerOwnerTest, InstanceWithoutInstallersUsesTheGivenContainer) {
    GameObject& root = GameObject::CreateDormant("Plain");
    root.AddComponent<ScreenView>();
    EXPECT_EQ(&project.InjectInstance(root), &project);
    EXPECT_TRUE(root.GetComponent<ScreenView>()->injected);
    EXPECT_EQ(root.GetComponent<ContainerOwner>(), nullptr);
}

}  // namespace
}  // namespace engine
