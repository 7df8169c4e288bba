/*
 * Tests the icon loaders and the food object loader against a real runtime and templates written
 * to a temporary folder. CountingAssets takes the place of the asset service and keeps a user
 * count per key, so each test can compare what was fetched with what was given back. The fixture
 * steps frames by hand, which lets pending tasks finish and requested destructions take effect
 * before the checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "game/Care/FoodSystem/FoodItemLoaderService.h"
#include "game/Care/FoodSystem/IconLoaderService.h"
#include "game/Core/Services/Assets/IAssetsService.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::FoodSystem {
namespace {

// An empty component, enough for the icon loaders to find their cell type in a template.
class TestFoodCell final : public engine::Component {
    ENGINE_COMPONENT(TestFoodCell)
};
class TestFoodSection final : public engine::Component {
    ENGINE_COMPONENT(TestFoodSection)
};

// Counts every fetch and release of a container by its key; each fetch makes a new container.
class CountingAssets final : public Core::Services::Assets::IAssetsService {
public:
    explicit CountingAssets(engine::DiContainer& container) : _container(container) {}
    void ReleaseContainer(const Core::Services::Assets::BaseAssetContainer& container) override {
        // Throws std::out_of_range for a container that Fetch never made, so a stray release
        // cannot pass unnoticed.
        --users[keys.at(&container)];
    }
    // The food loaders load no video clips.
    engine::Task<std::shared_ptr<engine::VideoClip>> LoadVideoClip(std::string,
                                                                   engine::CancellationToken) override {
        return engine::Task<std::shared_ptr<engine::VideoClip>>::FromResult(nullptr);
    }
    void ReleaseVideoClip(const std::string&) override {}
    // Grows with each fetch and is not lowered by a release; this tells reuse of a held container
    // from a second fetch.
    std::map<std::string, int> fetches;
    // Fetches minus releases for each key: 0 means that everything was given back, and a negative
    // count means one release too many.
    std::map<std::string, int> users;

protected:
    engine::Task<std::shared_ptr<Core::Services::Assets::BaseAssetContainer>> GetContainerOfType(
        engine::AssetReference reference, ContainerRecipe recipe) override {
        co_return co_await Fetch(std::move(reference), "", std::move(recipe));
    }
    engine::Task<std::shared_ptr<Core::Services::Assets::BaseAssetContainer>> GetContainerByAddress(
        std::string address, ContainerRecipe recipe) override {
        engine::AssetReference reference(address);
        co_return co_await Fetch(std::move(reference), address, std::move(recipe));
    }
    engine::Task<std::shared_ptr<Core::Services::Assets::BaseAssetContainer>> Fetch(
        engine::AssetReference reference, std::string key, ContainerRecipe recipe) {
        // The asset is loaded before the counters change, so they count a fetch only once its load
        // has ended.
        co_await recipe.load(reference);
        ++fetches[key];
        ++users[key];
        std::shared_ptr<Core::Services::Assets::BaseAssetContainer> made = recipe.make(_container, reference);
        // Releases pass only the container, so its address is the way back to the key. If a later
        // container gets the same address, its fetch overwrites the entry.
        keys[made.get()] = key;
        co_return made;
    }
    std::map<const Core::Services::Assets::BaseAssetContainer*, std::string> keys;

private:
    engine::DiContainer& _container;
};

using FoodIcons = FoodIconLoaderService<TestFoodCell, TestFoodSection>;

class FoodLoadersTest : public ::testing::Test {
protected:
    FoodLoadersTest() {
        // The fixture is built anew for each test, while the static initialiser registers the two
        // components once per process.
        static const bool registered = (engine::ComponentRegistry::Register<TestFoodCell>(),
                                        engine::ComponentRegistry::Register<TestFoodSection>(), true);
        (void)registered;
        Write("PF_FoodItemIcon", R"({"name": "Cell", "components": [{"type": "TestFoodCell"}]})");
        Write("PF_FoodHeaderContent", R"({"name": "Section", "components": [{"type": "TestFoodSection"}]})");
        Write("PF_FoodApple", R"({"name": "Apple"})");
        // Away from the origin, so that a position check cannot pass by default.
        _point.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    }

    // The key becomes the file name: "PF_FoodApple" is written to templates/PF_FoodApple.json.
    // Creating folders that already exist does no harm, so this can be called repeatedly.
    void Write(const std::string& key, const std::string& text) {
        std::filesystem::create_directories(_dir.Path() / "templates");
        std::ofstream(_dir.Path() / "templates" / (key + ".json")) << text;
    }
    // The users the loaders hold of the containers of `key`.
    int Users(const std::string& key) { return _service->users[key]; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(1.0f / 60);
        }
    }
    template <class T>
    T Await(engine::Task<T> task) {
        // A task that is already complete costs no frame, and a stuck one gets ten frames before
        // the expectation below fails.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) {
            Frames(1);
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    void Await(engine::Task<> task) {
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) {
            Frames(1);
        }
        EXPECT_TRUE(task.IsCompleted());
    }

    // Members are built in this order and destroyed in reverse: the runtime comes before the
    // objects that live in it, the folder before the assets that read it, and the container before
    // the service that refers to it.
    engine::Runtime _runtime;
    Utils::Testing::TempDir _dir;
    engine::Assets _assets{_dir.Path()};
    std::shared_ptr<engine::DiContainer> _container = std::make_shared<engine::DiContainer>();
    std::shared_ptr<CountingAssets> _service = std::make_shared<CountingAssets>(*_container);
    engine::GameObject& _point = engine::GameObject::Create("Point");
};

// Two cells come from one container, so the user count stays at 1 for both. Unloading destroys the
// objects but keeps that user; only LateDispose brings it to 0.
TEST_F(FoodLoadersTest, UnloadingIconsDestroysThemAndKeepsTheContainersForTheNextLoad) {
    auto icons = engine::MakeWith<FoodIcons>(_service, _container, std::make_shared<engine::Lifetime>());
    engine::GameObject& content = engine::GameObject::Create("Content");
    engine::Ref<TestFoodCell> first(Await(icons->LoadFoodItemIcon(&content.GetTransform())));
    engine::Ref<TestFoodCell> second(Await(icons->LoadFoodItemIcon(&content.GetTransform())));
    engine::Ref<TestFoodSection> section(Await(icons->LoadHeaderFoodContent(&content.GetTransform())));
    ASSERT_TRUE(first && second && section);
    EXPECT_EQ(&first->GetTransform().Parent()->GetGameObject(), &content);
    EXPECT_EQ(icons->FoodItems().size(), 2u);
    EXPECT_EQ(Users("PF_FoodItemIcon"), 1);

    Await(icons->UnloadFoodItemIcons());
    // The references turn empty once a frame has carried out the destruction.
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(section);
    EXPECT_TRUE(icons->FoodItems().empty());
    EXPECT_EQ(Users("PF_FoodItemIcon"), 1);
    EXPECT_EQ(Users("PF_FoodHeaderContent"), 1);

    // Loading again reuses the held container: fetched once.
    ASSERT_NE(Await(icons->LoadFoodItemIcon(&content.GetTransform())), nullptr);
    EXPECT_EQ(_service->fetches["PF_FoodItemIcon"], 1);
    EXPECT_EQ(Users("PF_FoodItemIcon"), 1);

    // The screen's container goes: the cell and both containers are given back.
    icons->LateDispose();
    Frames(1);
    EXPECT_EQ(Users("PF_FoodItemIcon"), 0);
    EXPECT_EQ(Users("PF_FoodHeaderContent"), 0);
}

// Nothing was fetched, so any release here would throw in CountingAssets.
TEST_F(FoodLoadersTest, AnIconLoaderDisposedBeforeAnyLoadReleasesNothing) {
    auto icons = engine::MakeWith<CustomizationIconLoaderService<TestFoodCell, TestFoodSection>>(
        _service, _container, std::make_shared<engine::Lifetime>());
    icons->LateDispose();
    EXPECT_TRUE(icons->CustomizationItems().empty());
}

TEST_F(FoodLoadersTest, AFoodObjectLoadsFromItsKindsKeyAtThePointAndUnloadsOnce) {
    auto loader = engine::MakeWith<FoodItemLoaderService>(_service, _container);
    engine::Ref<engine::GameObject> apple =
        Await(loader->LoadFoodItem(FoodItemType::Apple, &_point.GetTransform()));
    ASSERT_TRUE(apple);
    // Checks only the start of the name, so a suffix on the instance's name is allowed.
    EXPECT_EQ(apple->Name().rfind("Apple", 0), 0u);
    EXPECT_EQ(apple->GetTransform().Position(), engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(loader->GetFoodItem(FoodItemType::Apple), apple.Get());
    EXPECT_EQ(Users("PF_FoodApple"), 1);

    EXPECT_TRUE(Await(loader->UnloadFoodItem(FoodItemType::Apple)));
    // The second unload finds no live object. Were it to release again, the user count would read
    // -1 below instead of 0.
    EXPECT_FALSE(Await(loader->UnloadFoodItem(FoodItemType::Apple)));
    Frames(1);
    EXPECT_FALSE(apple);
    EXPECT_EQ(Users("PF_FoodApple"), 0);
    // The kind's entry stays, reading as no object.
    EXPECT_EQ(loader->FoodItems().count(FoodItemType::Apple), 1u);
    EXPECT_EQ(loader->GetFoodItem(FoodItemType::Apple), nullptr);
}

TEST_F(FoodLoadersTest, ASecondLoadOfALiveKindGivesTheSameObjectWithoutASecondUser) {
    auto loader = engine::MakeWith<FoodItemLoaderService>(_service, _container);
    engine::Ref<engine::GameObject> first = Await(loader->LoadFoodItem(FoodItemType::Apple, nullptr));
    // Only this second load passes a point, so the position checked below proves that the live
    // object was moved and not built again.
    engine::Ref<engine::GameObject> second =
        Await(loader->LoadFoodItem(FoodItemType::Apple, &_point.GetTransform()));
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(second->GetTransform().Position(), engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Users("PF_FoodApple"), 1);
    EXPECT_TRUE(Await(loader->UnloadFoodItem(FoodItemType::Apple)));
    EXPECT_EQ(Users("PF_FoodApple"), 0);
}

// The count runs 1 after the first load, still 1 after the failed unload, 2 when the second load
// fetches, and back to 1 when that load releases the stale container.
TEST_F(FoodLoadersTest, AKindWhoseObjectWentWithoutUnloadGivesItsUserBackOnTheNextLoad) {
    auto loader = engine::MakeWith<FoodItemLoaderService>(_service, _container);
    engine::Ref<engine::GameObject> first = Await(loader->LoadFoodItem(FoodItemType::Apple, nullptr));
    engine::Object::Destroy(first.Get());
    Frames(1);
    EXPECT_FALSE(Await(loader->UnloadFoodItem(FoodItemType::Apple)));
    engine::Ref<engine::GameObject> second = Await(loader->LoadFoodItem(FoodItemType::Apple, nullptr));
    ASSERT_TRUE(second);
    EXPECT_EQ(Users("PF_FoodApple"), 1);
}

TEST_F(FoodLoadersTest, ACancelledLoadKeepsNothing) {
    auto loader = engine::MakeWith<FoodItemLoaderService>(_service, _container);
    engine::CancellationTokenSource cancel;
    auto task = loader->LoadFoodItem(FoodItemType::Apple, nullptr, cancel.Token());
    // Cancelled before any frame has run. Whichever check in the loader notices it, the fetched
    // container must go back and no object may be recorded.
    cancel.Cancel();
    EXPECT_FALSE(Await(std::move(task)));
    Frames(1);
    EXPECT_EQ(loader->GetFoodItem(FoodItemType::Apple), nullptr);
    EXPECT_EQ(Users("PF_FoodApple"), 0);
}

}  // namespace
}  // namespace game::FoodSystem
