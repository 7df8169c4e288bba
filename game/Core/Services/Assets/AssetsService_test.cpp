/*
 * Drives AssetsService through engine frames against a content folder written to a temporary
 * directory. The fixture supplies one template named Box; a test starts a request, lets frames
 * pass until its task completes, then reads the user counts and the cache state. The template
 * tests follow a container from its first load through its instances to its release, and one of
 * them measures the retry pauses. The clip tests cover shared, missing and cancelled video clips.
 */
#include "game/Core/Services/Assets/AssetsService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Image.h"
#include "engine/render/VideoClip.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::Core::Services::Assets {
namespace {

using TemplateContainer = AssetContainer<engine::AssetReference, engine::Template>;

// Scaled game time of every error-level entry.
class ErrorTimes final : public engine::ILogSink {
public:
    void Write(const engine::LogEntry& entry) override {
        if (entry.level == engine::LogLevel::Error || entry.level == engine::LogLevel::Exception) {
            times.push_back(engine::Time::TimeSinceStart());
        }
    }
    std::vector<double> times;
};

class AssetsServiceTest : public ::testing::Test {
protected:
    AssetsServiceTest() {
        std::filesystem::create_directories(_dir.Path() / "templates");
        std::ofstream(_dir.Path() / "templates" / "Box.json") << R"({"name": "Box"})";
    }

    void Frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(dt);
        }
    }
    template <class T>
    T Await(engine::Task<T> task) {
        // Gives the task up to ten frames, so one that never completes fails the expectation below
        // instead of running frames for ever; a task already complete costs no frame.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) {
            Frames(1);
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    // Declaration order matters: members are built top down and destroyed bottom up, so _dir must
    // come before _assets, which takes its path, and _container before _service, which is built
    // from it.
    engine::Runtime _runtime;
    Utils::Testing::TempDir _dir;
    engine::Assets _assets{_dir.Path()};
    std::shared_ptr<engine::DiContainer> _container = std::make_shared<engine::DiContainer>();
    AssetsService _service = engine::ConstructWith<AssetsService>(_container);
};

TEST_F(AssetsServiceTest, RequestsDuringTheFirstLoadShareItAndCountEveryUser) {
    engine::AssetReference box("Box");
    // Both requests start before a frame has run, so the second finds the first one's load still
    // running and waits for it.
    auto first = _service.GetContainer<engine::AssetReference, engine::Template>(box);
    auto second = _service.GetContainer<engine::AssetReference, engine::Template>(box);
    EXPECT_FALSE(first.IsCompleted());
    auto a = Await(first);
    auto b = Await(second);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a.get(), b.get());
    ASSERT_NE(a->Asset(), nullptr);
    EXPECT_EQ(a->Asset()->Name(), "Box");
    EXPECT_EQ(_service.UserCount(box), 2);

    auto third = Await(_service.GetContainer<engine::AssetReference, engine::Template>(box));
    EXPECT_EQ(third.get(), a.get());
    EXPECT_EQ(_service.UserCount(box), 3);

    _service.ReleaseContainer(*a);
    _service.ReleaseContainer(*b);
    EXPECT_TRUE(box.IsLoaded());
    _service.ReleaseContainer(*third);
    EXPECT_FALSE(_service.IsCached(box));
    EXPECT_FALSE(box.IsLoaded());
}

TEST_F(AssetsServiceTest, ACachedContainerOfOtherTypesGivesNothingAndCountsNoUser) {
    engine::AssetReference box("Box");
    auto container = Await(_service.GetContainer<engine::AssetReference, engine::Template>(box));
    // The cached container wraps a Template, so it does not fit the AudioClip container type and
    // the caller gets null. The count stays 1, which is why a single release below empties the
    // cache.
    auto other = Await(_service.GetContainer<engine::AssetReference, engine::AudioClip>(box));
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(_service.UserCount(box), 1);
    _service.ReleaseContainer(*container);
    EXPECT_FALSE(_service.IsCached(box));
}

TEST_F(AssetsServiceTest, LiveInstancesKeepTheAssetAfterTheLastUserLeaves) {
    engine::AssetReference box("Box");
    auto container = Await(_service.GetContainer<engine::AssetReference, engine::Template>(box));
    engine::Ref<engine::GameObject> instance = Await(container->CreateInstance());
    ASSERT_TRUE(instance);
    // Box.json gives no AudioSource, so the result is null, yet the object made for the lookup
    // lives on and counts: RefsCount is 2, not 1.
    auto* missing = Await(container->CreateInstanceForComponent<engine::AudioSource>());
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(container->RefsCount(), 2u);

    _service.ReleaseContainer(*container);
    EXPECT_EQ(_service.UserCount(box), 0);
    EXPECT_TRUE(_service.IsCached(box));
    container->ReleaseInstance(*instance);
    // The list forgets the instance at once, while the object itself is gone only after the next
    // frame; hence the frame before the last check.
    EXPECT_EQ(container->RefsCount(), 1u);
    Frames(1);
    EXPECT_FALSE(instance);
}

TEST_F(AssetsServiceTest, AnInstanceDestroyedWithoutReleaseNoLongerKeepsTheAsset) {
    engine::AssetReference box("Box");
    auto container = Await(_service.GetContainer<engine::AssetReference, engine::Template>(box));
    engine::Ref<engine::GameObject> destroyed = Await(container->CreateInstance());
    engine::Ref<engine::GameObject> kept = Await(container->CreateInstance());
    engine::Object::Destroy(destroyed.Get());  // as a scene change destroys the cat
    Frames(1);
    EXPECT_EQ(container->RefsCount(), 1u);
    engine::Object::Destroy(kept.Get());
    Frames(1);
    EXPECT_EQ(container->RefsCount(), 0u);

    _service.ReleaseContainer(*container);
    EXPECT_FALSE(_service.IsCached(box)) << "the last user's release unloads it";
}

TEST_F(AssetsServiceTest, ReleasingAnUnknownContainerIsAnErrorAndNothingElse) {
    auto container =
        Await(_service.GetContainer<engine::AssetReference, engine::Template>(engine::AssetReference("Box")));
    _service.ReleaseContainer(*container);
    engine::LogCapture log;
    // The test's own pointer keeps the container alive after the service dropped it, so this
    // second release passes a valid object that the service no longer knows.
    _service.ReleaseContainer(*container);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot find container with provided ref [Box]"));
}

TEST_F(AssetsServiceTest, ByAddressSharesTheLoadedReferenceNamedLikeIt) {
    // Nothing is cached yet, so this call makes a new reference with the key Box; the next one
    // finds that reference by its asset's name and becomes its second user.
    auto byAddress =
        Await(_service.GetContainer<engine::AssetReference, engine::Template>(std::string("Box")));
    auto again = Await(_service.GetContainer<engine::AssetReference, engine::Template>(std::string("Box")));
    EXPECT_EQ(byAddress.get(), again.get());
    EXPECT_EQ(_service.UserCount(byAddress->Reference()), 2);
}

TEST_F(AssetsServiceTest, AKeyThatNeverLoadsIsRetriedAfterGrowingPauses) {
    // The frames below are 0.5 s long; the cap on a frame's step has to admit that, or less game
    // time would pass than the test counts on.
    engine::Time::SetMaximumDeltaTime(1.0f);
    auto errors = std::make_shared<ErrorTimes>();
    engine::Log::AddSink(errors);
    engine::LogCapture mute;
    auto task =
        _service.GetContainer<engine::AssetReference, engine::Template>(engine::AssetReference("Missing"));
    Frames(400, 0.5f);  // 200 seconds
    engine::Log::RemoveSink(errors);
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_GE(errors->times.size(), 8u);
    std::vector<double> pauses;
    // Eight errors give seven gaps. Pauses of 2, 4, 8, 16, 32 and then 60 twice (2^6 = 64 is
    // capped), plus 0.5 s each, add up to 185.5 s, which fits in the 200 s played.
    for (std::size_t i = 1; i < 8; ++i) {
        pauses.push_back(errors->times[i] - errors->times[i - 1]);
    }
    // Each attempt takes one more frame (0.5 s) to fail than its pause.
    EXPECT_EQ(pauses, (std::vector<double>{2.5, 4.5, 8.5, 16.5, 32.5, 60.5, 60.5}));
}

// Two frames in videos/Clip; the frame pictures are what a clip folder ships.
void WriteClip(const std::filesystem::path& root, const std::string& key) {
    std::filesystem::create_directories(root / "videos" / key);
    for (const char* name : {"0000.png", "0001.png"}) {
        engine::Image(2, 2, std::vector<std::uint8_t>(16, 200)).SavePng(root / "videos" / key / name);
    }
}

TEST_F(AssetsServiceTest, VideoClipsAreSharedByUsersAndDroppedWithTheLast) {
    WriteClip(_dir.Path(), "Clip");
    auto first = _service.LoadVideoClip("Clip");
    auto second = _service.LoadVideoClip("Clip");
    EXPECT_FALSE(first.IsCompleted());
    // This pointer is held to the end of the test, so a clip loaded later cannot get the same
    // address and the pointer comparison further down means something.
    auto a = Await(first);
    auto b = Await(second);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->FrameCount(), 2);
    EXPECT_EQ(_service.VideoClipUsers("Clip"), 2);
    _service.ReleaseVideoClip("Clip");
    // Users go from 2 to 1 with the release, back to 2 with this load, and to 0 after the two
    // releases that follow.
    EXPECT_EQ(Await(_service.LoadVideoClip("Clip")).get(), a.get()) << "still held by one user";
    _service.ReleaseVideoClip("Clip");
    _service.ReleaseVideoClip("Clip");
    EXPECT_EQ(_service.VideoClipUsers("Clip"), 0);
    // Dropped with the last user: the next load reads the frames anew.
    EXPECT_NE(Await(_service.LoadVideoClip("Clip")).get(), a.get());
    _service.ReleaseVideoClip("Clip");

    engine::LogCapture log;
    _service.ReleaseVideoClip("Clip");
    EXPECT_TRUE(log.Contains("the video clip [Clip] is not held"));
}

TEST_F(AssetsServiceTest, AMissingOrRefusedClipIsNullAndCountsNoUser) {
    engine::LogCapture log;
    // The first key has no folder at all; the second would lead out of videos/ to the templates
    // folder, which does exist, and is turned down for the key itself.
    for (const char* key : {"Missing", "../templates"}) {
        EXPECT_EQ(Await(_service.LoadVideoClip(key)), nullptr) << key;
        EXPECT_EQ(_service.VideoClipUsers(key), 0) << key;
    }
    EXPECT_TRUE(log.Contains("has no frames"));
    EXPECT_TRUE(log.Contains("refused the key"));
}

TEST_F(AssetsServiceTest, AClipArrivingAfterItsWaiterGaveUpIsLetGo) {
    WriteClip(_dir.Path(), "Clip");
    engine::CancellationTokenSource source;
    auto load = _service.LoadVideoClip("Clip", source.Token());
    source.Cancel();
    EXPECT_TRUE(load.IsCanceled());
    // The wait ended with the cancel, before a frame ran; these frames give the clip time to
    // arrive, so the count shows that it was not kept.
    Frames(3);
    EXPECT_EQ(_service.VideoClipUsers("Clip"), 0);

    // Another user who waits keeps it; the one who gave up does not count.
    engine::CancellationTokenSource other;
    auto gaveUp = _service.LoadVideoClip("Clip", other.Token());
    auto kept = _service.LoadVideoClip("Clip");
    other.Cancel();
    EXPECT_NE(Await(kept), nullptr);
    EXPECT_EQ(_service.VideoClipUsers("Clip"), 1);
}

}  // namespace
}  // namespace game::Core::Services::Assets
