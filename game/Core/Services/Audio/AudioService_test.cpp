/*
 * Checks the audio service by stepping an engine runtime in fixed frames and looking at its
 * sources and at the order in which callbacks ran. Most tests share a fixture that writes silent
 * clips and a source template to a temporary folder, binds the service in a container and waits
 * until its sources exist. Callbacks append words to a shared list, so one comparison covers both
 * how often and in which order they ran. Two tests stand apart: one loads the game's real content,
 * the other asks for sounds before the container has started.
 */
#include "game/Core/Services/Audio/AudioService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/json/JsonCodec.h"
#include "game/Core/Services/Assets/AssetsService.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::Core::Services::Audio {
namespace {

// Seconds that one simulated frame lasts; expected times in the tests are only as exact as this
// step.
constexpr float FRAME = 0.1f;

// A silent 8 kHz mono WAV of the given length.
void WriteWav(const std::filesystem::path& file, float seconds) {
    // Two bytes per sample: 2.0 s gives 16000 samples and 32000 bytes of data, and 0.5 s gives
    // 4000 samples and 8000 bytes.
    const std::uint32_t rate = 8000;
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // The integers go out in the byte order of the machine, which has to be little-endian for the
    // result to be a valid WAV.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte chunk header: the other 36 header bytes plus the
    // samples, 32036 for the two-second clip.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format block in the order WAV fixes: block size 16, PCM, one channel, sample rate, bytes
    // per second, bytes per sample frame, bits per sample. The last three must agree with the two
    // bytes per sample used above.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    const std::vector<char> silence(bytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// Member order matters here: the runtime and the assets are declared before the container, so they
// are built before it and destroyed after it.
class AudioServiceTest : public ::testing::Test {
protected:
    AudioServiceTest() {
        const std::filesystem::path root = content.Path();
        std::filesystem::create_directories(root / "templates");
        std::filesystem::create_directories(root / "audio");
        // The temporary stream closes at the end of the statement, so the template is completely
        // on disk before anything loads it.
        std::ofstream(root / "templates" / "PF_AudioSource.json")
            << R"({"name": "PF_AudioSource", "components": [{"type": "AudioSource"}]})";
        WriteWav(root / "audio" / "two-seconds.wav", 2.0f);
        WriteWav(root / "audio" / "half-second.wav", 0.5f);
        assets = std::make_unique<engine::Assets>(root);

        auto config = std::make_shared<AudioClipsConfig>();
        // Two names share the two-second clip, so a test can tell sounds apart by name while their
        // timing stays the same.
        engine::JsonCodec::DecodeInto(
            R"({"_audioClips": {"FireAlarm": "two-seconds", "NetSwish": "two-seconds", "Ducky": "half-second"}})",
            *config);
        container.BindInstance(config);
        container.BindInterfacesAndSelfTo<Assets::AssetsService, Assets::IAssetsService>().AsSingle();
        container.BindInterfacesAndSelfTo<AudioService, IAudioService>().AsSingle();
        container.Start();
        audio = container.Resolve<AudioService>();
        // The sources arrive over some frames after the start. The cap of 10 frames, one simulated
        // second, keeps a failed load from hanging the whole run.
        for (int i = 0; i < 10 && !audio->IsReady(); ++i) {
            runtime.Frame(FRAME);
        }
    }
    // Disposed in the body, while the runtime, the temporary folder and the assets still exist;
    // members are destroyed only after it.
    ~AudioServiceTest() override { container.Dispose(); }

    void Run(float seconds) {
        // The small margin absorbs rounding in the repeated float sum, which could otherwise add a
        // frame: Run(0.5f) steps at t = 0, 0.1, 0.2, 0.3 and 0.4, five frames.
        for (float t = 0; t < seconds - 1e-4f; t += FRAME) {
            runtime.Frame(FRAME);
        }
    }
    // Gives the first match when several sources play the same clip, and null when none does,
    // which the tests also use to show that a clip has ended.
    engine::AudioSource* PlayingSource(const std::string& name) const {
        for (const auto& [source, clip] : audio->PlayingSources()) {
            if (clip == name) {
                return source;
            }
        }
        return nullptr;
    }

    engine::Runtime runtime;
    game::Utils::Testing::TempDir content;
    std::unique_ptr<engine::Assets> assets;
    engine::DiContainer container;
    std::shared_ptr<AudioService> audio;
    std::vector<std::string> calls;
};

TEST_F(AudioServiceTest, TheStartMakesFiveFreeSourcesUnderAnObjectThatSurvivesSceneLoads) {
    ASSERT_TRUE(audio->IsReady());
    const auto sources = audio->PooledSources();
    ASSERT_EQ(sources.size(), 5u);
    for (engine::AudioSource* source : sources) {
        // An inactive game object marks a source as free; the other tests rely on the same sign.
        EXPECT_FALSE(source->GetGameObject().ActiveSelf());
        EXPECT_EQ(source->GetTransform().Parent()->Name(), "AudioSources");
    }
}

TEST_F(AudioServiceTest, AClipThatDoesNotLoopFreesItsSourceAtItsEndThenCallsBack) {
    audio->PlaySound("NetSwish", 0.8f, false, 1.5f, [&] { calls.push_back("played"); });
    engine::AudioSource* source = PlayingSource("NetSwish");
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(source->Loop());
    EXPECT_EQ(source->Volume(), 0.8f);
    EXPECT_EQ(source->Pitch(), 1.5f);

    // Pitch does not shorten the wait. At pitch 1.5 the two-second clip would be over after about
    // 1.33 s, yet the source is still held at 1.9 s and freed by 2.1 s.
    Run(1.9f);
    EXPECT_TRUE(source->GetGameObject().ActiveSelf());
    EXPECT_TRUE(calls.empty());
    Run(0.2f);
    EXPECT_FALSE(source->GetGameObject().ActiveSelf());
    EXPECT_EQ(PlayingSource("NetSwish"), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"played"}));
    // Runs well past the end once more to show that the callback came only once.
    Run(3.0f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AudioServiceTest, StoppingAClipRunsThePlayCallbackThenTheStopCallback) {
    audio->PlaySound("NetSwish", 1, false, 1, [&] { calls.push_back("played"); });
    audio->PlaySound("NetSwish", 1, false, 1, [&] { calls.push_back("played again"); });
    Run(0.5f);
    audio->StopSound("NetSwish", [&] { calls.push_back("stopped"); });
    // No frame runs between the stop and this check, so all three callbacks ran inside StopSound,
    // those of the cut-off sounds first.
    EXPECT_EQ(calls, (std::vector<std::string>{"played", "played again", "stopped"}));
    EXPECT_TRUE(audio->PlayingSources().empty());
    // Passes the time at which both clips would have ended by themselves; their callbacks must not
    // run a second time.
    Run(3.0f);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(AudioServiceTest, ALoopingClipPlaysUntilStoppedAndNeverCallsBack) {
    audio->PlaySound("FireAlarm", 1, true, 1, [&] { calls.push_back("played"); });
    engine::AudioSource* source = PlayingSource("FireAlarm");
    ASSERT_NE(source, nullptr);
    // Three times the length of the clip, so a source that ignored the loop flag would have been
    // freed by now.
    Run(6.0f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    audio->StopSound("FireAlarm", [&] { calls.push_back("stopped"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"stopped"}));
    EXPECT_FALSE(source->GetGameObject().ActiveSelf());
}

TEST_F(AudioServiceTest, SixSoundsAtOnceUseSixSources) {
    for (int i = 0; i < 6; ++i) {
        audio->PlaySound("FireAlarm", 1, true, 1, {});
    }
    // The pool starts with five sources, so the sixth sound makes it grow by one instead of being
    // dropped or cutting off another sound.
    EXPECT_EQ(audio->PlayingSources().size(), 6u);
    EXPECT_EQ(audio->PooledSources().size(), 6u);
    audio->StopSound("FireAlarm", {});
    audio->PlaySound("Ducky", 1, false, 1, {});
    // The stop freed all six, so the next sound reuses one and the pool stays at six.
    EXPECT_EQ(audio->PooledSources().size(), 6u);
}

TEST_F(AudioServiceTest, AFadeSilencesTheFirstSourceThenStopsItAndCallsBack) {
    audio->PlaySound("FireAlarm", 1, true, 1, {});
    audio->PlaySound("FireAlarm", 1, true, 1, {});
    engine::AudioSource* first = audio->PlayingSources().begin()->first;
    audio->SmoothStopSound("FireAlarm", 1.0f, [&] { calls.push_back("faded"); });
    Run(0.5f);
    // Halfway through a one-second fade from volume 1 the value is near 0.5; the tolerance leaves
    // room for one frame of 0.1.
    EXPECT_NEAR(first->Volume(), 0.5f, 0.11f);
    Run(0.7f);
    EXPECT_EQ(calls, (std::vector<std::string>{"faded"}));
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(first->Volume(), 0.0f);
    EXPECT_EQ(audio->PlayingSources().size(), 1u) << "the other source keeps playing";

    audio->StopSound("FireAlarm", {});
    audio->PlaySound("Ducky", 0.7f, false, 1, {});
    // The new sound lands on the source that was faded, so the next check shows that playing sets
    // the volume again after the fade left it at 0.
    EXPECT_EQ(PlayingSource("Ducky"), first);
    EXPECT_EQ(first->Volume(), 0.7f);
}

// A source stopped while it fades comes back to the pool without its fade: the next sound on it is
// neither faded nor stopped by the old one.
TEST_F(AudioServiceTest, StoppingAFadingSourceEndsItsFade) {
    audio->PlaySound("FireAlarm", 1, true, 1, {});
    engine::AudioSource* source = PlayingSource("FireAlarm");
    audio->SmoothStopSound("FireAlarm", 1.0f, [&] { calls.push_back("faded"); });
    Run(0.3f);
    audio->StopSound("FireAlarm", {});
    // Looped, so it cannot end by itself: if it stopped or grew quieter in the next two seconds,
    // only the old fade could be the cause.
    audio->PlaySound("NetSwish", 0.9f, true, 1, {});
    ASSERT_EQ(PlayingSource("NetSwish"), source);
    Run(2.0f);
    EXPECT_EQ(PlayingSource("NetSwish"), source);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Volume(), 0.9f);
    EXPECT_TRUE(calls.empty());
}

// Covers two cases: a name missing from the table, and one that is in the table but not playing.
// In both, the callback is dropped rather than run.
TEST_F(AudioServiceTest, NamesThatNothingPlaysOrTheTableLacksDoNothing) {
    audio->PlaySound("Unknown", 1, false, 1, [&] { calls.push_back("played"); });
    EXPECT_TRUE(audio->PlayingSources().empty());
    audio->StopSound("Ducky", [&] { calls.push_back("stopped"); });
    audio->SmoothStopSound("Ducky", 0.5f, [&] { calls.push_back("faded"); });
    Run(2.0f);
    EXPECT_TRUE(calls.empty());
    for (engine::AudioSource* source : audio->PooledSources()) {
        EXPECT_FALSE(source->GetGameObject().ActiveSelf());
    }
}

TEST(AudioContentTest, EveryClipTheGameNamesIsShippedAndTheSourceTemplateLoads) {
    // Without the variable, the content folder is looked up in the working directory.
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    const std::filesystem::path root = std::filesystem::path(source ? source : ".") / "content";
    engine::Runtime runtime;
    // Created before anything loads, so that it counts the warnings from every clip below.
    engine::LogCapture log;
    engine::Assets assets(root);
    const auto config = assets.LoadConfig<AudioClipsConfig>();
    for (const char* name : {"NetSwish", "Ducky", "WebInteract", "DubStep", "ToiletSound", "OpenCabineDoor",
                             "CloseCabineDoor", "CabineDoorBlock", "CabineLockerButton", "FireAlarm"}) {
        const auto clip = config->GetAudioClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Length(), 0.05f) << name;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "a clip fell back to a tone";
    const auto sourceTemplate = assets.LoadTemplate(AudioService::PATH_AUDIO_SOURCE);
    EXPECT_NE(sourceTemplate->Root().GetComponent<engine::AudioSource>(), nullptr);
}

// Builds its own container because the fixture's constructor already starts one, and these calls
// have to come before the start.
TEST(AudioServiceStartTest, SoundsAskedForBeforeTheSourcesExistPlayWhenTheyArrive) {
    engine::Runtime runtime;
    game::Utils::Testing::TempDir content;
    std::filesystem::create_directories(content.Path() / "templates");
    std::filesystem::create_directories(content.Path() / "audio");
    std::ofstream(content.Path() / "templates" / "PF_AudioSource.json")
        << R"({"name": "PF_AudioSource", "components": [{"type": "AudioSource"}]})";
    WriteWav(content.Path() / "audio" / "half-second.wav", 0.5f);
    engine::Assets assets(content.Path());
    engine::DiContainer container;
    auto config = std::make_shared<AudioClipsConfig>();
    engine::JsonCodec::DecodeInto(R"({"_audioClips": {"Ducky": "half-second", "NetSwish": "half-second"}})",
                                  *config);
    container.BindInstance(config);
    container.BindInterfacesAndSelfTo<Assets::AssetsService, Assets::IAssetsService>().AsSingle();
    container.BindInterfacesAndSelfTo<AudioService, IAudioService>().AsSingle();
    auto audio = container.Resolve<AudioService>();
    ASSERT_FALSE(audio->IsReady());
    std::vector<std::string> calls;
    audio->PlaySound("Ducky", 0.5f, false, 1, [&] { calls.push_back("ducky ended"); });
    audio->PlaySound("NetSwish", 1, true, 1, {});
    // The looping sound is still waiting here, so the stop takes it out of the queue and runs its
    // own callback at once.
    audio->StopSound("NetSwish", [&] { calls.push_back("swish stopped"); });
    EXPECT_EQ(calls, std::vector<std::string>{"swish stopped"}) << "a stop before the start drops it";

    container.Start();
    for (int i = 0; i < 10 && !audio->IsReady(); ++i) {
        runtime.Frame(FRAME);
    }
    ASSERT_TRUE(audio->IsReady());
    // Only the sound that was not stopped comes out of the queue, with the volume it was asked
    // for.
    ASSERT_EQ(audio->PlayingSources().size(), 1u);
    engine::AudioSource* source = audio->PlayingSources().begin()->first;
    EXPECT_EQ(audio->PlayingSources().begin()->second, "Ducky");
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    // Eight frames make 0.8 s, enough for the half-second clip to end and run the callback that
    // was queued with it.
    for (int i = 0; i < 8; ++i) {
        runtime.Frame(FRAME);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"swish stopped", "ducky ended"}));
    container.Dispose();
}

}  // namespace
}  // namespace game::Core::Services::Audio
