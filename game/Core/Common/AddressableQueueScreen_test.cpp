/*
 * Runs an AddressableQueueScreen through a real queue navigator and assets service, with the
 * content's template written to a temporary directory. The fixture gives the navigator a dormant
 * wrapper as its template. Each test then enqueues a wrapper, awaits its content and dequeues it.
 * The user count kept by the assets service shows whether the containers taken by the loads are
 * given back.
 */
#include "game/Core/Common/AddressableQueueScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/json/FieldCopier.h"
#include "game/Core/Services/Assets/AssetsService.h"
#include "game/Utils/Testing/TempDir.h"
#include "packages/navigation/Queue/QueueNavigator.h"
#include "packages/navigation/Queue/QueueNavigatorInstaller.h"

namespace game::Core::Services::OffersService {
namespace {

struct OfferData {
    ENGINE_TYPE_NAME(OfferData)
    std::string text;
};

// The pop-up made under the wrapper; it gets the data bound for the wrapper.
class OfferContent final : public engine::Uses<engine::Optional<OfferData>>, public engine::Component {
    ENGINE_COMPONENT(OfferContent)
public:
    // The data is optional: with nothing bound for it Get gives null and the text becomes "no
    // data", which the second test expects.
    void Construct() { text = Get<OfferData>() ? Get<OfferData>()->text : "no data"; }
    std::string text;
};

class OfferWrapper final : public AddressableQueueScreen<OfferContent> {
    ENGINE_COMPONENT(OfferWrapper)
};

class AddressableQueueScreenTest : public ::testing::Test {
protected:
    AddressableQueueScreenTest() {
        engine::FieldCopier::Install();
        // The JSON written below names its component by type, so OfferContent has to be registered
        // before that template is loaded.
        engine::ComponentRegistry::Register<OfferContent>();
        engine::ComponentRegistry::Register<OfferWrapper>();
        std::filesystem::create_directories(_dir.Path() / "templates");
        std::ofstream(_dir.Path() / "templates" / "PF_Offer.json")
            << R"({"name": "Offer", "components": [{"type": "OfferContent"}]})";

        _project->Bind<Assets::IAssetsService>().To<Assets::AssetsService>().AsSingle();
        _wrapperTemplate = &engine::GameObject::CreateDormant("OfferWrapper");
        // The reference is set on the template only. Enqueued wrappers receive it as a copied
        // field, because OwnFields visits _contentReference.
        _wrapperTemplate->AddComponent<OfferWrapper>().SetContentReference(_reference);
        engine::GameObject& root = engine::GameObject::Create("Offers");
        auto& installer = root.AddComponent<Navigation::Queue::QueueNavigatorInstaller>();
        installer.SetNavigatorId("Offers");
        installer.Settings().ScreensTemplates.emplace_back(_wrapperTemplate);
        _project->Install(installer);
        _navigator = _project->Resolve<Navigation::Queue::QueueNavigator>("Offers");
        _assetsService =
            std::static_pointer_cast<Assets::AssetsService>(_project->Resolve<Assets::IAssetsService>());
    }

    template <class T>
    T Await(engine::Task<T> task) {
        // At most ten frames are run, so a task that never completes fails the expectation below
        // instead of hanging the test.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) {
            Frame();
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    void Frame() { _runtime.Frame(1.0f / 60.0f); }

    engine::Runtime _runtime;
    // Declared before _assets, whose initialiser reads this path. Members are destroyed in reverse
    // order, so the directory also outlives the assets.
    Utils::Testing::TempDir _dir;
    engine::Assets _assets{_dir.Path()};
    std::shared_ptr<engine::DiContainer> _project = std::make_shared<engine::DiContainer>();
    engine::AssetReference _reference{"PF_Offer"};
    engine::GameObject* _wrapperTemplate = nullptr;
    std::shared_ptr<Navigation::Queue::QueueNavigator> _navigator;
    std::shared_ptr<Assets::AssetsService> _assetsService;
};

TEST_F(AddressableQueueScreenTest, TheContentIsMadeThroughTheWrappersContainerAndReleasedWithIt) {
    // The data is bound in the wrapper's own container. LoadAndShow gets no container below, so
    // the content is injected from that one and reads "gift".
    OfferWrapper& wrapper = _navigator->Enqueue<OfferWrapper>(
        [](engine::DiContainer& container) { container.BindInstance(OfferData{"gift"}); });
    OfferContent* content = Await(wrapper.LoadAndShow());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->text, "gift");
    EXPECT_EQ(content->GetTransform().Parent(), &wrapper.GetTransform());
    EXPECT_EQ(wrapper.ScreenInstance(), content);
    EXPECT_EQ(_assetsService->UserCount(wrapper.ContentReference()), 1);

    engine::Ref<OfferContent> contentRef(content);
    // Copied, because the checks after the frame need the reference when the wrapper that owns it
    // is gone.
    const engine::AssetReference reference = wrapper.ContentReference();
    _navigator->Dequeue();
    Frame();
    EXPECT_FALSE(contentRef);
    EXPECT_FALSE(_assetsService->IsCached(reference));
}

TEST_F(AddressableQueueScreenTest, TryShowAfterTryLoadAsksTheAssetsServiceOnce) {
    OfferWrapper& wrapper = _navigator->Enqueue<OfferWrapper>();
    // Nothing awaits this load. If it is still running when TryShow starts its own, LoadIfNeeded
    // gives the surplus container back, so one user remains in either case.
    wrapper.TryLoad();
    OfferContent* content = Await(wrapper.TryShow());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->text, "no data");
    EXPECT_EQ(_assetsService->UserCount(wrapper.ContentReference()), 1);

    // A second LoadAndShow gives the container it replaces back: still one user.
    Await(wrapper.LoadAndShow());
    EXPECT_EQ(_assetsService->UserCount(wrapper.ContentReference()), 1);
    _navigator->Dequeue();
    Frame();
}

}  // namespace
}  // namespace game::Core::Services::OffersService
