/*
 * Drives the shipped stand inside a market scene, one frame at a time, because clip changes run
 * across frames. Build spawns the stand and waits for its first clip, and Tap clicks and waits for
 * the change to end; a test that must look at the middle of a change calls Click itself and steps
 * on with WaitForClip. Remote values are set before the spawn, since the stand reads its setup
 * once, in Start. Tests that loop over cases destroy their stand and run a frame before the next
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VideoClip.h"
#include "engine/render/VideoPlayer.h"
#include "engine/rx/FrameStreams.h"
#include "engine/rx/Observable.h"
#include "game/Core/Services/Assets/AssetsService.h"
#include "game/Locations/Market/TVStand/TVStandController.h"
#include "game/Locations/Market/TVStand/TvScreen.h"
#include "game/Locations/Market/Testing_test.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/InputRelated/InputState.h"

namespace game::Locations::Market::TVStand {
namespace {

// With position 0, rfind can match at the very start alone, which makes this a prefix test.
int Count(const engine::LogCapture& log, const std::string& start) {
    int count = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        count += entry.message.rfind(start, 0) == 0 ? 1 : 0;
    }
    return count;
}

// The shipped stand in front of the cat, with the shipped clip list (three clips).
class TVStandTest : public ::testing::Test {
protected:
    void Build() {
        root = &scene.Spawn("PF_TVStand", {0, 0, 1.5f});
        stand = root->GetComponent<TVStandController>();
        clickable = root->GetComponent<Cat::PropsInteraction::ClickableObject>();
        clipPlayer =
            root->GetTransform().Find("ClipPlayer")->GetGameObject().GetComponent<engine::VideoPlayer>();
        WaitForClip();
    }
    // Frames until no clip change runs.
    void WaitForClip() {
        // Two frames go by first so that Start and the noise wait can reach the first ChangeClip;
        // before that IsChangingClip is false and the loop would stop at once. The cap of 20 turns
        // a stuck change into a failed assertion instead of an endless loop.
        scene.Frames(2);
        for (int i = 0; i < 20 && stand->IsChangingClip(); ++i) {
            scene.Frames(1);
        }
        ASSERT_FALSE(stand->IsChangingClip());
    }
    std::string Playing() const {
        return clipPlayer->Clip() ? clipPlayer->Clip()->Name() : std::string("none");
    }
    void Tap() {
        clickable->Click();
        WaitForClip();
    }
    Core::Services::Assets::AssetsService& Assets() {
        return *scene.game.cat.container->Resolve<Core::Services::Assets::AssetsService>();
    }
    float Volume() const { return root->GetComponent<engine::AudioSource>()->Volume(); }

    Testing::MarketScene scene;
    // These pointers are not owned: they lead into the scene and are stale after Destroy until a
    // test fills them again.
    engine::GameObject* root = nullptr;
    TVStandController* stand = nullptr;
    Cat::PropsInteraction::ClickableObject* clickable = nullptr;
    engine::VideoPlayer* clipPlayer = nullptr;
};

TEST_F(TVStandTest, TheSetupDecodesOrFallsBackWithOneLogLine) {
    struct Case {
        const char* text;
        TVStandMode mode;
        bool playAudio;
        bool logged;
    };
    // StandMode is sent as the enum's number: 0 is MonoRepeated and 2 is Random. The last text
    // does not parse, so it must give the defaults and one log line.
    const Case cases[] = {
        {R"({"StandMode": 0, "NextVideoOnClick": false, "PlayAudio": true})", TVStandMode::MonoRepeated, true,
         false},
        {R"({"StandMode": 2, "NextVideoOnClick": true, "PlayAudio": false})", TVStandMode::Random, false,
         false},
        {"not a record", TVStandMode::MonoSplited, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        scene.remote->values["tvStandSetup"] = c.text;
        engine::LogCapture log;
        engine::GameObject& object = scene.Spawn("PF_TVStand");
        scene.Frames(1);
        const TVSetup& setup = object.GetComponent<TVStandController>()->Setup();
        EXPECT_EQ(setup.StandMode, c.mode);
        EXPECT_EQ(setup.PlayAudio, c.playAudio);
        EXPECT_EQ(Count(log, "Can't parse setup for TV Stand with error: "), c.logged ? 1 : 0);
        if (c.logged) {
            EXPECT_TRUE(setup.NextVideoOnClick);
        }
        engine::GameObject::Destroy(object);
        scene.Frames(1);
    }
}

TEST_F(TVStandTest, TheScreensShowNoiseWhileLoadingThenTheirPartOfTheClipByMode) {
    struct Case {
        const char* mode;
        bool split;
    };
    for (const Case& c : {Case{"0", false}, Case{"1", true}, Case{"2", true}}) {
        SCOPED_TRACE(c.mode);
        scene.remote->values["tvStandSetup"] = std::string(R"({"StandMode": )") + c.mode + "}";
        Build();
        EXPECT_EQ(Playing(), "TVClip_Ball");
        const std::vector<TvScreen*> screens = root->GetComponentsInChildren<TvScreen>();
        ASSERT_EQ(screens.size(), 3u);
        for (TvScreen* screen : screens) {
            const engine::Vector4 uv = screen->CurrentUV();
            // The whole picture is (0, 0, 1, 1). Random is expected to use the screens' own parts,
            // just as MonoSplited does.
            const engine::Vector4 expected = c.split ? screen->OffSet() : engine::Vector4(0, 0, 1, 1);
            EXPECT_EQ(uv, expected);
            EXPECT_EQ(screen->Screen()->GetMaterial().MainTexture().get(),
                      static_cast<engine::Texture*>(stand->VideoTexture().get()));
        }
        EXPECT_NE(screens[0]->OffSet(), screens[1]->OffSet()) << "the shipped screens split the picture";

        // A change shows the noise, whole, on every screen until the next clip is ready.
        clickable->Click();  // starts watching
        clickable->Click();  // changes the clip
        // No frame has run since the click: ChangeClip raises its flag and puts up the noise
        // before it first suspends.
        EXPECT_TRUE(stand->IsChangingClip());
        for (TvScreen* screen : screens) {
            EXPECT_EQ(screen->CurrentUV(), engine::Vector4(0, 0, 1, 1));
            EXPECT_EQ(screen->Screen()->GetMaterial().MainTexture().get(),
                      static_cast<engine::Texture*>(stand->NoiseTexture().get()));
        }
        WaitForClip();
        scene.game.Screen()->HandleCloseButtonClick();
        scene.Frames(2);
        engine::GameObject::Destroy(*root);
        scene.Frames(1);
    }
}

TEST_F(TVStandTest, TapsWhileWatchingStepThroughTheClipsAndAreIgnoredDuringAChange) {
    Build();
    EXPECT_EQ(Playing(), "TVClip_Ball");
    EXPECT_EQ(stand->HeldClip(), "TVClip_Ball");

    Tap();  // not watching: starts watching, the clip stays
    EXPECT_TRUE(stand->IsActive());
    EXPECT_EQ(Playing(), "TVClip_Ball");

    std::vector<std::string> seen;
    // Build has shown clip 0 and left the index at 1, so four taps give clips 1, 2, 0 and 1: Fish,
    // Stripes, Ball, Fish.
    for (int i = 0; i < 4; ++i) {
        Tap();
        seen.push_back(Playing());
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"TVClip_Fish", "TVClip_Stripes", "TVClip_Ball", "TVClip_Fish"}));

    // Only one clip is held: the others were handed back.
    EXPECT_EQ(Assets().VideoClipUsers("TVClip_Fish"), 1);
    EXPECT_EQ(Assets().VideoClipUsers("TVClip_Ball"), 0);
    EXPECT_EQ(Assets().VideoClipUsers("TVClip_Stripes"), 0);

    // The index is 2 here. The first click takes Stripes and the other two return early on
    // _processingSource; had they counted, the stand would have moved on past Stripes.
    clickable->Click();
    ASSERT_TRUE(stand->IsChangingClip());
    clickable->Click();
    clickable->Click();
    WaitForClip();
    EXPECT_EQ(Playing(), "TVClip_Stripes") << "the taps during the change did nothing";
}

TEST_F(TVStandTest, WatchingGoesThroughTheRealCollectorAndLeavingPutsEverythingBack) {
    scene.remote->values["tvStandSetup"] = R"({"StandMode": 1, "PlayAudio": true})";
    Build();
    ASSERT_EQ(scene.game.State(), "DefaultGameplayState");

    Tap();
    EXPECT_EQ(scene.game.State(), "InteractionZoneState");
    EXPECT_EQ(scene.game.collector().CurrentZone(), stand);
    EXPECT_EQ(scene.game.input().CurrentInputState().Value(), InputRelated::InputState::BLOCK);
    EXPECT_EQ(scene.ads->Shown, 1);
    EXPECT_FLOAT_EQ(Volume(), TVStandController::AUDIO_VOLUME);

    // Input is blocked, yet taps on the stand still change the clip.
    Tap();
    EXPECT_EQ(Playing(), "TVClip_Fish");

    scene.game.Screen()->HandleCloseButtonClick();
    scene.Frames(5);
    EXPECT_EQ(scene.game.State(), "DefaultGameplayState");
    EXPECT_FALSE(stand->IsActive());
    EXPECT_EQ(scene.ads->Hidden, 1);
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
    // This is a starting mood of 0.5 plus MOOD_PROPERTY_VALUE; adding it twice would have given
    // 0.6.
    EXPECT_NEAR(scene.needs->Mood->Level().Value(), 0.55f, 1e-5f);
    // While watching, the clickable ignored the blocked input. Forcing BLOCK again shows that the
    // exit action tied it back.
    scene.game.input().SetInputState(InputRelated::InputState::BLOCK);
    EXPECT_FALSE(clickable->ClickAvailable()) << "the stand follows the input state again";
    scene.game.input().SetInputState(InputRelated::InputState::INPUT);
}

TEST_F(TVStandTest, SoundOnlyWhileWatchingWhenTheSetupSaysSoAndMoodClampsAtOne) {
    struct Case {
        bool playAudio;
        float moodBefore;
        float watchingVolume;
        float moodAfter;
    };
    // 0.2 + 0.05 gives 0.25, while 0.98 + 0.05 would be 1.03 and is held at 1. The volume is 0 or
    // AUDIO_VOLUME, as PlayAudio says.
    for (const Case& c : {Case{false, 0.2f, 0.0f, 0.25f}, Case{true, 0.98f, 0.5f, 1.0f}}) {
        SCOPED_TRACE(c.playAudio);
        scene.remote->values["tvStandSetup"] =
            c.playAudio ? R"({"PlayAudio": true})" : R"({"PlayAudio": false})";
        scene.needs->Mood->SetLevel(c.moodBefore);
        Build();
        stand->Interact();
        scene.Frames(2);
        EXPECT_FLOAT_EQ(Volume(), c.watchingVolume);
        // Exit is called directly and checked before the screen is closed, because closing leads
        // to Exit too and could add the mood again.
        stand->Exit();
        EXPECT_FLOAT_EQ(Volume(), 0.0f);
        EXPECT_NEAR(scene.needs->Mood->Level().Value(), c.moodAfter, 1e-5f);
        scene.game.Screen()->HandleCloseButtonClick();
        scene.Frames(2);
        engine::GameObject::Destroy(*root);
        scene.Frames(1);
    }
}

TEST_F(TVStandTest, AStandGoneDuringAClipLoadReleasesTheClipAndLeavesThePlayerAlone) {
    // Build is not used here, as it would wait until the load is over, and the stand has to go
    // while the load is under way.
    root = &scene.Spawn("PF_TVStand");
    stand = root->GetComponent<TVStandController>();
    clipPlayer = root->GetTransform().Find("ClipPlayer")->GetGameObject().GetComponent<engine::VideoPlayer>();
    // Only the stand goes, at the end of the frame in which its first clip load started; its players stay.
    bool destroyed = false;
    auto watch = engine::EveryLateUpdate().Subscribe([&] {
        // The flag is tested first, so the stand is not touched after it has been destroyed.
        if (!destroyed && stand->IsChangingClip()) {
            EXPECT_EQ(stand->HeldClip(), "");
            engine::Object::Destroy(stand);
            destroyed = true;
        }
    });
    scene.Frames(6);
    // The callback refers to locals of this test, so the subscription has to end before they do.
    watch->Dispose();
    ASSERT_TRUE(destroyed);
    // The player never got the clip, and the count of 0 below shows that the service let it go
    // without the stand's help.
    EXPECT_EQ(clipPlayer->Clip(), nullptr);
    EXPECT_EQ(Assets().VideoClipUsers("TVClip_Ball"), 0);

    // The same for a stand gone after its clip arrived: the held clip is handed back.
    TVStandController& second = scene.SpawnComponent<TVStandController>("PF_TVStand");
    scene.Frames(5);
    ASSERT_EQ(second.HeldClip(), "TVClip_Ball");
    EXPECT_EQ(Assets().VideoClipUsers("TVClip_Ball"), 1);
    engine::Object::Destroy(&second);
    scene.Frames(1);
    EXPECT_EQ(Assets().VideoClipUsers("TVClip_Ball"), 0);
}

TEST_F(TVStandTest, WithoutClipsATapWhileWatchingKeepsTheNoise) {
    Build();
    // Swapped in after Build has loaded the first clip, so the list is empty while the index is
    // already 1. The second tap reaches ChangeClip and returns at the HasClips test, before the
    // flag or the index changes.
    stand->SetClipsConfig(std::make_shared<TVClipsAssetsConfig>());
    Tap();
    ASSERT_TRUE(stand->IsActive());
    Tap();
    EXPECT_FALSE(stand->IsChangingClip());
    EXPECT_EQ(stand->ClipIndex(), 1) << "nothing stepped";
}

}  // namespace
}  // namespace game::Locations::Market::TVStand
