/*
 * Builds a navigator over test templates and writes down what its screens do. NavigatorFixture
 * installs the navigator in a project container on first use, and tests add templates from
 * MakeTemplate before that. Screens and controllers append to one Journal, so a test can compare
 * the order of their steps across classes. A screen can also hold back its completions until
 * RunHeld, which shows what the navigator does while an animation would still be running. The
 * classes that templates carry are registered by name at the end.
 */
#pragma once

// Screens, controllers and a fixture shared by the navigation tests.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/InstallerComponent.h"
#include "engine/di/Uses.h"
#include "engine/json/FieldCopier.h"
#include "engine/json/FieldVisitor.h"
#include "packages/navigation/Queue/QueueNavigator.h"
#include "packages/navigation/Queue/QueueNavigatorInstaller.h"
#include "packages/navigation/Queue/QueueScreen.h"
#include "packages/navigation/Stack/StackNavigator.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace game::Navigation::Testing {

// What the screens and controllers did, in order.
inline std::vector<std::string>& Journal() {
    // One list for the whole process, so entries outlive a test unless the fixture clears them.
    static std::vector<std::string> journal;
    return journal;
}

// Records its lifecycle steps as "<class>.<step>". With `holdSteps`, a step's completion is kept in
// `held` instead of run, as an animated screen would.
template <class TBase>
class JournalScreenOf : public TBase {
public:
    using OnComplete = Base::BaseScreen::OnComplete;

    void OnAppear(const OnComplete& onComplete) override {
        // The lambda names TBase, so the call is not virtual; a plain OnAppear would come back
        // here and journal without end.
        Step("OnAppear", onComplete, [this](const OnComplete& done) { TBase::OnAppear(done); });
    }
    void OnDisappear(const OnComplete& onComplete) override {
        Step("OnDisappear", onComplete, [this](const OnComplete& done) { TBase::OnDisappear(done); });
    }
    void OnBecameActive(const OnComplete& onComplete) override {
        // The base step is held along with the completion, so the binders are not enabled again
        // until RunHeld.
        Step("OnBecameActive", onComplete, [this](const OnComplete& done) { TBase::OnBecameActive(done); });
    }
    void OnBecameInactive(const OnComplete& onComplete) override {
        Step("OnBecameInactive", onComplete,
             [this](const OnComplete& done) { TBase::OnBecameInactive(done); });
    }

    void MakePoolable() { this->SetPoolable(true); }

    // Polled late in the frame while the screen is active.
    void BindCounter(const std::function<int()>& getter) {
        this->template BindData<int>(
            getter,
            [this](int value) {
                // Keeps each value shown, the first of them from the binder's creation.
                shown.push_back(value);
                return value;
            },
            [](const int& previous, const int& current) { return previous != current; });
    }

    std::string Name() const { return std::string(this->GetTypeName()); }

    bool holdSteps = false;
    std::vector<std::function<void()>> held;
    std::vector<int> shown;

    // Runs the completions kept so far, in order.
    void RunHeld() {
        // Taken out first, since a completion may start another step that is held in turn; that
        // one waits for the next RunHeld and does not disturb this loop.
        std::vector<std::function<void()>> steps = std::move(held);
        held.clear();
        for (auto& step : steps) {
            step();
        }
    }

private:
    void Step(const char* step, const OnComplete& onComplete, std::function<void(const OnComplete&)> base) {
        // Written at the call, so a held step is in the journal before it has finished.
        Journal().push_back(Name() + "." + step);
        if (holdSteps) {
            // Captures copies, because onComplete belongs to the caller and may be gone by
            // RunHeld; base still points at this screen, which must be alive then.
            held.push_back([onComplete, base] { base(onComplete); });
        } else {
            base(onComplete);
        }
    }
};

using JournalStackScreen = JournalScreenOf<Stack::StackScreen>;
using JournalQueueScreen = JournalScreenOf<Queue::QueueScreen>;

#define NAVIGATION_TEST_SCREEN(Name, Base) \
    class Name final : public Base {       \
        ENGINE_COMPONENT(Name)             \
    }

NAVIGATION_TEST_SCREEN(FirstScreen, JournalStackScreen);
NAVIGATION_TEST_SCREEN(SecondScreen, JournalStackScreen);
NAVIGATION_TEST_SCREEN(ThirdScreen, JournalStackScreen);
// Poolable only if its template is made so; the class itself is like the others.
NAVIGATION_TEST_SCREEN(PooledScreen, JournalStackScreen);
NAVIGATION_TEST_SCREEN(FirstModal, JournalQueueScreen);
NAVIGATION_TEST_SCREEN(SecondModal, JournalQueueScreen);
NAVIGATION_TEST_SCREEN(ThirdModal, JournalQueueScreen);
NAVIGATION_TEST_SCREEN(PooledModal, JournalQueueScreen);

// Data a context decorator binds for a screen.
struct ScreenData {
    ENGINE_TYPE_NAME(ScreenData)
    std::string text;
};

// A screen controller bound by an installer on the screen's template: it gets the screen and, when a
// decorator bound some, the screen's data; it lives as long as the screen's container.
template <class TScreen>
class ControllerOf final : public engine::Uses<TScreen, engine::Optional<ScreenData>>,
                           public engine::IInitializable,
                           public engine::ILateDisposable {
public:
    // _data is null when no decorator bound a ScreenData, as that dependency is optional.
    ControllerOf() : _screen(this->template Get<TScreen>()), _data(this->template Get<ScreenData>()) {}
    void Initialize() override {
        // With the text "hello", FirstScreen gives "FirstScreen controller: hello"; without data
        // it gives "FirstScreen controller: no data".
        Journal().push_back(std::string(engine::TypeName<TScreen>()) +
                            " controller: " + (_data ? _data->text : "no data"));
    }
    void LateDispose() override {
        Journal().push_back(std::string(engine::TypeName<TScreen>()) + " controller disposed");
    }

private:
    std::shared_ptr<TScreen> _screen;
    std::shared_ptr<ScreenData> _data;
};

template <class TScreen>
class ControllerInstallerOf : public engine::InstallerComponent {
public:
    void InstallBindings(engine::DiContainer& container) override {
        engine::Ref<ControllerInstallerOf> self(this);
        // The controller gets a child container of its own, and NonLazy has it made when the
        // container starts, though nothing asks for it.
        container.BindInterfacesAndSelfTo<ControllerOf<TScreen>>()
            .FromSubContainerResolve([self](engine::DiContainer& sub) {
                // The screen sits on the same object as the installer; binding that instance lets
                // the controller receive this very screen.
                sub.BindInstance(*self->template GetComponent<TScreen>());
                sub.template BindInterfacesAndSelfTo<ControllerOf<TScreen>>().AsSingle();
            })
            .AsSingle()
            .NonLazy();
    }
};

class FirstControllerInstaller final : public ControllerInstallerOf<FirstScreen> {
    ENGINE_COMPONENT(FirstControllerInstaller)
};
class SecondControllerInstaller final : public ControllerInstallerOf<SecondScreen> {
    ENGINE_COMPONENT(SecondControllerInstaller)
};
class FirstModalControllerInstaller final : public ControllerInstallerOf<FirstModal> {
    ENGINE_COMPONENT(FirstModalControllerInstaller)
};

// A dormant template whose root carries TScreen (and the extra components), poolable on request.
template <class TScreen, class... Extra>
engine::GameObject& MakeTemplate(bool poolable = false) {
    engine::GameObject& root = engine::GameObject::CreateDormant(std::string(engine::TypeName<TScreen>()));
    TScreen& screen = root.AddComponent<TScreen>();
    if (poolable) {
        // The mark goes on the template; a copy takes it over as a field.
        screen.MakePoolable();
    }
    (root.AddComponent<Extra>(), ...);
    return root;
}

// A project container holding one navigator of kind TInstaller under the id "Test", with templates.
template <class TInstaller, class TNavigator>
class NavigatorFixture : public ::testing::Test {
protected:
    NavigatorFixture() {
        Journal().clear();
        _root = &engine::GameObject::Create("Navigator");
        _installer = &_root->AddComponent<TInstaller>();
        _installer->SetNavigatorId("Test");
    }
    // Members are destroyed after this body, so an entry written while the container goes down is
    // left for the next fixture's constructor to clear.
    ~NavigatorFixture() override { Journal().clear(); }

    // Call it before the first Navigator(): the instances manager takes the template list once,
    // when it is made.
    void AddTemplate(engine::GameObject& root) {
        _installer->Settings().ScreensTemplates.emplace_back(&root);
    }

    TNavigator& Navigator() {
        if (!_navigator) {
            // Runs once, as later calls return the kept navigator. The id resolved must be the one
            // set in the constructor.
            _project.Install(*_installer);
            _navigator = _project.Resolve<TNavigator>("Test");
        }
        return *_navigator;
    }

    void Frame() { _runtime.Frame(1.0f / 60.0f); }

    // Declared first, so that it exists before the object made in the constructor and is destroyed
    // after the container and the navigator.
    engine::Runtime _runtime;
    engine::DiContainer _project;
    engine::GameObject* _root = nullptr;
    TInstaller* _installer = nullptr;
    std::shared_ptr<TNavigator> _navigator;
};

}  // namespace game::Navigation::Testing

// The test screens and installers, by name for the test templates.
ENGINE_REGISTER_COMPONENT(game::Navigation::Testing::FirstScreen);
ENGINE_REGISTER_COMPONENT(game::Navigation::Testing::SecondScreen);
ENGINE_REGISTER_COMPONENT(game::Navigation::Testing::ThirdScreen);
ENGINE_REGISTER_COMPONENT(game::Navigation::Testing::PooledScreen);
ENGINE_REGISTER_COMPONENT(game::Navigation::Testing::FirstModal);
ENGINE_REGISTER_COMPONENT(game::Navigation::Testing::SecondModal);
ENGINE_REGISTER_COMPONENT(game::Navigation::Testing::ThirdModal);
ENGINE_REGISTER_COMPONENT(game::Navigation::Testing::PooledModal);
// Installers are components of the templates too, so a new one needs a line here just as a new
// screen does.
ENGINE_REGISTER_COMPONENT(game::Navigation::Testing::FirstControllerInstaller);
ENGINE_REGISTER_COMPONENT(game::Navigation::Testing::SecondControllerInstaller);
ENGINE_REGISTER_COMPONENT(game::Navigation::Testing::FirstModalControllerInstaller);
