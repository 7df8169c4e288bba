/*
 * Checks the three file providers through SourceProvider against real files in a temporary folder,
 * then the installer against the shipped config. Loads finish only as the runtime runs frames, so
 * a test starts a task, drives it with Finish and then reads its result. Picture tests compare
 * texture pointers to tell a cached texture from one that was read again.
 */
#include "game/LocalSource/SourceProvider.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Image.h"
#include "game/LocalSource/LocalFileRequest.h"
#include "game/LocalSource/LocalSourceProviderInstaller.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::LocalSource {
namespace {

// Builds the provider over three absolute folders, so the persistent data path plays no part in
// these tests.
class SourceProviderTest : public ::testing::Test {
protected:
    SourceProviderTest() {
        for (const char* folder : {"pics", "sounds", "videos"}) {
            std::filesystem::create_directories(dir.Path() / folder);
        }
        auto config = std::make_shared<LocalSourcePathConfig>();
        config->spritePath = (dir.Path() / "pics").string();
        config->audioPath = (dir.Path() / "sounds").string();
        config->videoPath = (dir.Path() / "videos").string();
        provider = engine::MakeWith<SourceProvider>(config);
    }
    void Picture(const std::string& name, int width, int height) {
        // Four bytes for each pixel, all 200: a 4 by 2 picture takes 32 bytes.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 200);
        engine::Image(width, height, rgba).SavePng(dir.Path() / "pics" / (name + ".png"));
    }
    template <class T>
    void Finish(const engine::Task<T>& task) {
        // Runs at most five frames, 0.1 s of game time, and stops early once the task is done, so
        // a load that hangs fails the test instead of blocking it.
        for (int i = 0; i < 5 && !task.IsCompleted(); ++i) {
            runtime.Frame(0.02f);
        }
        // ASSERT_TRUE needs a function returning void and leaves only this helper; the calling
        // test goes on after a failure.
        ASSERT_TRUE(task.IsCompleted());
    }

    // Members are destroyed in reverse order: the provider goes first, then the folder with its
    // files, and the runtime last.
    engine::Runtime runtime;
    game::Utils::Testing::TempDir dir;
    std::shared_ptr<SourceProvider> provider;
};

TEST(BaseProviderTest, AddressesJoinTheFolderTheNameAndTheKindsExtension) {
    EXPECT_EQ(SpriteProvider("/sdcard/pics").GetFileUrl("hat"), "file:///sdcard/pics/hat.png");
    EXPECT_EQ(AudioProvider("/sdcard/sounds").GetFileUrl("meow"), "file:///sdcard/sounds/meow.mp3");
    EXPECT_EQ(VideoProvider("/sdcard/videos").GetFileUrl("intro"), "file:///sdcard/videos/intro.mp4");
    EXPECT_EQ(SpriteProvider("/sdcard/pics").GetDirectoryUrl(), "file:///sdcard/pics/");
}

TEST_F(SourceProviderTest, APictureBecomesASpriteOverTheWholeTextureAndIsCached) {
    Picture("hat", 4, 2);
    engine::Task<std::shared_ptr<engine::Sprite>> first = provider->GetSprite("hat", true);
    Finish(first);
    const std::shared_ptr<engine::Sprite> sprite = first.Result();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetRect(), engine::Rect(0, 0, 4, 2));
    EXPECT_EQ(sprite->Pivot(), engine::Vector2(0.5f, 0.5f));

    // With the file gone, the second request can succeed only from the cache. It also passes a
    // different compression flag, which shows that the flag is not part of the cache key.
    std::filesystem::remove(dir.Path() / "pics" / "hat.png");
    engine::Task<std::shared_ptr<engine::Sprite>> second = provider->GetSprite("hat", false);
    EXPECT_TRUE(second.IsCompleted()) << "no file is read";
    EXPECT_NE(second.Result(), sprite);
    EXPECT_EQ(second.Result()->GetTexture(), sprite->GetTexture());
}

TEST_F(SourceProviderTest, OverlappingLoadsOfOnePictureShareTheFirst) {
    Picture("bowl", 2, 2);
    engine::Task<std::shared_ptr<engine::Sprite>> first = provider->GetSprite("bowl", false);
    // The first load is still pending here, so this call joins it. Both calls get their own sprite
    // over one texture, and the cache ends up with one entry.
    engine::Task<std::shared_ptr<engine::Sprite>> second = provider->GetSprite("bowl", false);
    Finish(first);
    Finish(second);
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_NE(first.Result(), second.Result());
    EXPECT_EQ(first.Result()->GetTexture(), second.Result()->GetTexture());
    EXPECT_EQ(provider->Sprites().CachedCount(), 1u);
}

TEST_F(SourceProviderTest, UnreadableFilesFailAndLeaveTheCacheAlone) {
    std::ofstream(dir.Path() / "pics" / "notes.png") << "not a picture";
    // Two ways to fail: "missing" has no file to read, while "notes" is read but does not decode
    // as a picture. Both must surface as the same error type.
    for (const char* name : {"missing", "notes"}) {
        engine::Task<std::shared_ptr<engine::Sprite>> task = provider->GetSprite(name, false);
        Finish(task);
        EXPECT_TRUE(task.IsFaulted()) << name;
        EXPECT_THROW(task.Result(), LocalFileRequestError);
    }
    EXPECT_EQ(provider->Sprites().CachedCount(), 0u);

    // The file exists and has content, so the failure comes from decoding and not from reading.
    std::ofstream(dir.Path() / "sounds" / "meow.mp3") << "ID3 mpeg data";
    engine::Task<std::shared_ptr<engine::AudioClip>> sound = provider->GetAudioClip("meow");
    Finish(sound);
    EXPECT_THROW(sound.Result(), LocalFileRequestError);
}

TEST_F(SourceProviderTest, NamesWithAFolderPartAreRefusedWithAWarning) {
    engine::LogCapture log;
    // This file really exists, so "../pics/secret" would lead to a picture if it were followed;
    // the refusal must come from the name alone.
    Picture("secret", 1, 1);
    for (const char* name : {"../pics/secret", "sub/hat", "..\\secret", "/etc/passwd"}) {
        engine::Task<std::shared_ptr<engine::Sprite>> sprite = provider->GetSprite(name, false);
        engine::Task<std::shared_ptr<engine::AudioClip>> sound = provider->GetAudioClip(name);
        engine::Task<std::string> video = provider->GetVideoClipUrl(name);
        // No frame is run before this check: a bad name has to fail at once, before any file is
        // read.
        EXPECT_TRUE(sprite.IsFaulted() && sound.IsFaulted() && video.IsFaulted()) << name;
        EXPECT_THROW(video.Result(), std::invalid_argument);
        (void)sprite.Exception();
        (void)sound.Exception();
    }
    // Four names, each refused by three providers, give 12 warnings.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 12u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"sub/hat\" has a folder part"));
}

TEST_F(SourceProviderTest, AVideoAddressIsGivenForAFileWithContent) {
    std::ofstream(dir.Path() / "videos" / "intro.mp4") << "x";
    // Opening the stream without writing leaves a file of zero bytes, which must yield the empty
    // text and not an error.
    std::ofstream(dir.Path() / "videos" / "empty.mp4");
    engine::Task<std::string> intro = provider->GetVideoClipUrl("intro");
    engine::Task<std::string> empty = provider->GetVideoClipUrl("empty");
    Finish(intro);
    Finish(empty);
    EXPECT_EQ(intro.Result(), "file://" + (dir.Path() / "videos" / "intro.mp4").string());
    EXPECT_EQ(empty.Result(), "");
}

TEST_F(SourceProviderTest, ASoundTheEngineDecodesBecomesAClip) {
    // A minimal WAV: 8 kHz mono 16-bit, 800 samples (0.1 s).
    std::ofstream out(dir.Path() / "sounds" / "purr.mp3", std::ios::binary);
    // The sizes follow from the format: 800 samples of 2 bytes are 1600 bytes, 8000 samples a
    // second give 16000 bytes a second, and the RIFF size is the 36 header bytes after it plus the
    // data, 1636.
    const std::uint32_t bytes = 1600, rate = 8000, byteRate = 16000, fmtSize = 16, riffSize = 36 + 1600;
    const std::uint16_t pcm = 1, channels = 1, align = 2, bits = 16;
    // The numbers are written as they lie in memory, which matches WAV on a little-endian machine.
    out.write("RIFF", 4).write(reinterpret_cast<const char*>(&riffSize), 4).write("WAVEfmt ", 8);
    out.write(reinterpret_cast<const char*>(&fmtSize), 4).write(reinterpret_cast<const char*>(&pcm), 2);
    out.write(reinterpret_cast<const char*>(&channels), 2).write(reinterpret_cast<const char*>(&rate), 4);
    out.write(reinterpret_cast<const char*>(&byteRate), 4).write(reinterpret_cast<const char*>(&align), 2);
    out.write(reinterpret_cast<const char*>(&bits), 2)
        .write("data", 4)
        .write(reinterpret_cast<const char*>(&bytes), 4);
    out.write(std::string(bytes, '\0').data(), bytes);
    out.close();
    engine::Task<std::shared_ptr<engine::AudioClip>> sound = provider->GetAudioClip("purr");
    Finish(sound);
    // 1600 bytes at 16000 bytes a second last 0.1 s. The name ends in ".mp3" because the provider
    // adds that extension, yet the WAV content decodes.
    EXPECT_NEAR(sound.Result()->Length(), 0.1f, 1e-3f);
}

TEST_F(SourceProviderTest, ReleasingTheCacheReadsThePictureAgainNextTime) {
    Picture("hat", 2, 2);
    engine::Task<std::shared_ptr<engine::Sprite>> first = provider->GetSprite("hat", false);
    Finish(first);
    engine::Task<> release = provider->Sprites().ReleaseSources();
    // The cache is emptied before the first wait, so the count drops while the release task is
    // still pending.
    EXPECT_EQ(provider->Sprites().CachedCount(), 0u);
    EXPECT_FALSE(release.IsCompleted()) << "waits 100 ms";
    // Six frames of 0.02 s make 0.12 s, just past the 0.1 s wait.
    for (int i = 0; i < 6; ++i) {
        runtime.Frame(0.02f);
    }
    EXPECT_TRUE(release.IsCompleted());
    EXPECT_TRUE(provider->Sprites().ReleaseSources().IsCompleted()) << "nothing to release";
    engine::Task<std::shared_ptr<engine::Sprite>> again = provider->GetSprite("hat", false);
    EXPECT_FALSE(again.IsCompleted());
    Finish(again);
    // The first task still holds the old sprite and so its texture, which means the new texture
    // cannot reuse the same address and pass or fail by chance.
    EXPECT_NE(again.Result()->GetTexture(), first.Result()->GetTexture());
}

TEST(LocalSourceProviderInstallerTest, TheShippedFoldersLieInTheDataFolderAndTheProviderIsMadeEagerly) {
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    engine::Runtime runtime;
    // The content folder is found through the environment variable, or from the working directory
    // when it is not set.
    engine::Assets assets(std::filesystem::path(source ? source : ".") / "content");
    game::Utils::Testing::TempDir data;
    // The data path is shared by the whole process, so the old value is kept and put back at the
    // end. The new one must be set before the container starts, because the provider is made then
    // and fixes its folders in its constructor.
    const std::string previous = engine::Application::PersistentDataPath();
    engine::Application::SetPersistentDataPath(data.Path().string());

    engine::DiContainer container;
    container.Install<LocalSourceProviderInstaller>();
    container.Start();
    auto provider = container.Resolve<SourceProvider>();
    EXPECT_EQ(container.Resolve<ILocalSourceProvider>(),
              std::static_pointer_cast<ILocalSourceProvider>(provider));
    EXPECT_EQ(provider->Sprites().GetDirectoryUrl(),
              "file://" + (data.Path() / "LocalSource" / "Pictures").string() + "/");
    EXPECT_EQ(SourceProvider::DeviceFolder("/sdcard/pics"), "/sdcard/pics");
    container.Dispose();
    engine::Application::SetPersistentDataPath(previous);
}

}  // namespace
}  // namespace game::LocalSource
