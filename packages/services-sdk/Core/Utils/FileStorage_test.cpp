/*
 * Tests the file store on real files in the environment's data folder, both through its calls and
 * by looking at files and preferences directly. Round trips and decoding errors come first, then
 * the move of an older preference, once with a clear path and once with a blocked one. Write
 * failures are provoked by a file where a folder is needed, or the reverse, which works without
 * changing access rights.
 */
#include "packages/services-sdk/Core/Utils/FileStorage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/LogCapture.h"
#include "packages/services-sdk/Core/Utils/FileStorageError.h"
#include "packages/services-sdk/SdkTestEnvironment_test.h"

namespace game::OrbexSdk::Core::Utils {
namespace {

namespace fs = std::filesystem;
using TextFile = FileStorage<std::optional<std::string>>;

// The same entry under two names: this one goes to FileStorage, which adds the prefix, and the
// next one is for direct access to the preferences.
constexpr const char* IDFM = "DP_IDS/IDFM";
constexpr const char* PREFIXED_IDFM = "@ORBEX_SDK/DP_IDS/IDFM";

class FileStorageTest : public ::testing::Test {
protected:
    FileStorageTest() { _env.StartOrbex(); }

    // Spelled out part by part, so the expected place does not depend on the code under test.
    fs::path IdfmFile() const { return _env.DataFolder() / "@ORBEX_SDK" / "DP_IDS" / "IDFM"; }

    engine::LogCapture _log;
    testing::SdkTestEnvironment _env;
};

TEST_F(FileStorageTest, ATextWithoutFileOrPreferenceIsAbsent) {
    EXPECT_EQ(TextFile::GetValue(IDFM), std::nullopt);
    // Reading an absent value must not create its file.
    EXPECT_FALSE(fs::exists(IdfmFile()));
}

TEST_F(FileStorageTest, ValuesReadBackEqualFromTheKeysFile) {
    TextFile::SetValue(IDFM, std::string("0a1b2c3d-0000-1111-2222-333344445555"));
    EXPECT_TRUE(fs::is_regular_file(IdfmFile())) << "a \"/\" in the key makes sub-folders";
    EXPECT_EQ(TextFile::GetValue(IDFM), "0a1b2c3d-0000-1111-2222-333344445555");

    // Shorter than the value before it, so bytes left over from that one would show.
    TextFile::SetValue(IDFM, std::string("shorter"));
    EXPECT_EQ(TextFile::GetValue(IDFM), "shorter") << "a write replaces the earlier value";
    TextFile::SetValue(IDFM, std::string());
    EXPECT_EQ(TextFile::GetValue(IDFM), "");
    TextFile::SetValue(IDFM, std::nullopt);
    EXPECT_EQ(TextFile::GetValue(IDFM), std::nullopt);

    // A negative number shows that the sign survives the way through an unsigned word.
    FileStorage<std::int32_t>::SetValue("n", -123456);
    EXPECT_EQ(FileStorage<std::int32_t>::GetValue("n"), -123456);
    EXPECT_EQ(FileStorage<std::int32_t>::GetValue("absent"), 0);
    FileStorage<float>::SetValue("f", 0.1f);
    EXPECT_EQ(FileStorage<float>::GetValue("f"), 0.1f);
}

TEST_F(FileStorageTest, UndecodableBytesFail) {
    EXPECT_EQ(TextFile::FromByteArray({}), std::nullopt);
    EXPECT_EQ(FileStorage<std::int32_t>::FromByteArray({}), 0);
    // The text has the tag 'S', so it is refused before its length matters.
    EXPECT_THROW(FileStorage<std::int32_t>::FromByteArray(TextFile::ToByteArray(std::string("12"))),
                 FileStorageError);
    EXPECT_THROW(TextFile::FromByteArray(FileStorage<float>::ToByteArray(1.0f)), FileStorageError);
    // The right tag, but 3 bytes where a number needs 5.
    EXPECT_THROW(FileStorage<std::int32_t>::FromByteArray({'I', 1, 2}), FileStorageError);

    FileStorage<std::int32_t>::SetValue("kind", 5);
    EXPECT_THROW(TextFile::GetValue("kind"), FileStorageError);
}

TEST_F(FileStorageTest, AnOlderPreferenceMovesIntoTheFileOnFirstRead) {
    _env.Prefs().SetString(PREFIXED_IDFM, "moved-installation-id");

    EXPECT_EQ(TextFile::GetValue(IDFM), "moved-installation-id");
    EXPECT_FALSE(_env.Prefs().HasKey(PREFIXED_IDFM));
    ASSERT_TRUE(fs::is_regular_file(IdfmFile()));

    // A key that merely begins with the same text must not be taken for an older entry.
    _env.Prefs().SetString(PREFIXED_IDFM + std::string("x"), "unrelated");
    EXPECT_EQ(TextFile::GetValue(IDFM), "moved-installation-id") << "later reads read the file";
    EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(FileStorageTest, APreferenceIsKeptWhenItsFileCannotBeWritten) {
    // The folder of the key's file cannot be made: a plain file stands where it would go.
    fs::create_directories(_env.DataFolder() / "@ORBEX_SDK");
    // The temporary stream is closed at the end of the statement, so the blocking file is complete
    // before the read.
    std::ofstream(_env.DataFolder() / "@ORBEX_SDK" / "DP_IDS") << "in the way";
    _env.Prefs().SetString(PREFIXED_IDFM, "kept-installation-id");

    EXPECT_EQ(TextFile::GetValue(IDFM), "kept-installation-id");
    EXPECT_EQ(_env.Prefs().GetString(PREFIXED_IDFM), "kept-installation-id");
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "keeping the preference"));

    // Once the way is clear, the next read moves it.
    fs::remove(_env.DataFolder() / "@ORBEX_SDK" / "DP_IDS");
    EXPECT_EQ(TextFile::GetValue(IDFM), "kept-installation-id");
    EXPECT_FALSE(_env.Prefs().HasKey(PREFIXED_IDFM));
    EXPECT_TRUE(fs::is_regular_file(IdfmFile()));
}

TEST_F(FileStorageTest, AFolderThatCannotBeReadOrWrittenFails) {
    fs::create_directories(IdfmFile());  // a folder where the file should be
    // The path exists, so the read does not fall back to the absent value but fails because it is
    // not a regular file.
    EXPECT_THROW(TextFile::GetValue(IDFM), FileStorageError);
    EXPECT_THROW(TextFile::SetValue(IDFM, std::string("x")), FileStorageError);
}

}  // namespace
}  // namespace game::OrbexSdk::Core::Utils
