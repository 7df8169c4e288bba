/*
 * Tests the choice of the default data directory with plain strings, and the two path checks
 * against real files in a temporary folder. The fixture puts one ordinary file there, and
 * MessageOf turns a thrown UsageError into text that can be compared whole. Paths that pass are
 * also looked up afterwards, to show that checking them created nothing.
 */
#include "app/AppPaths.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "app/UsageError.h"
#include "engine/testing/TempDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(AppPathsDefault, PrefersAnAbsoluteXdgDataHome) {
    EXPECT_EQ(AppPaths::DefaultDataDir("/xdg", "/home/u"), fs::path("/xdg/catgame"));
    EXPECT_EQ(AppPaths::DefaultDataDir(nullptr, "/home/u"), fs::path("/home/u/.local/share/catgame"));
    // An empty variable is treated like a missing one.
    EXPECT_EQ(AppPaths::DefaultDataDir("", "/home/u"), fs::path("/home/u/.local/share/catgame"));
    EXPECT_EQ(AppPaths::DefaultDataDir("relative", "/home/u"), fs::path("/home/u/.local/share/catgame"));
    EXPECT_THROW(AppPaths::DefaultDataDir(nullptr, nullptr), UsageError);
}

class AppPathsChecks : public ::testing::Test {
protected:
    // "file" serves both as a file that may be overwritten and as an obstacle where a directory is
    // wanted. The temporary stream closes at the end of the statement, so the file is complete
    // before the test runs.
    void SetUp() override { std::ofstream(_dir / "file") << "x"; }

    // The checks are static members, so they can be passed as plain function pointers. An empty
    // result means that the check accepted the path.
    std::string MessageOf(void (*check)(const fs::path&, std::string_view), const fs::path& path) {
        try {
            check(path, "--opt");
        } catch (const UsageError& e) {
            return e.what();
        }
        return "";
    }

    // A folder of this run alone: runs of other builds on the machine may run the same test meanwhile.
    engine::testing::TempDir _tmp{
        "app_paths_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    // Has to stay below _tmp, because members are initialized in the order of their declaration.
    fs::path _dir = _tmp.Path();
};

TEST_F(AppPathsChecks, DirectoriesThatExistOrCanBeCreatedPassWithoutBeingCreated) {
    EXPECT_NO_THROW(AppPaths::CheckWritableDirectory(_dir, "--data-dir"));
    EXPECT_NO_THROW(AppPaths::CheckWritableDirectory(_dir / "a" / "b", "--data-dir"));
    // Not even the first of the two missing levels may have been made.
    EXPECT_FALSE(fs::exists(_dir / "a"));
}

TEST_F(AppPathsChecks, DirectoriesThatCannotBeWrittenFail) {
    EXPECT_EQ(MessageOf(AppPaths::CheckWritableDirectory, _dir / "file"),
              "--opt " + (_dir / "file").string() + ": not a directory");
    // Here the walk up from "sub" meets an ancestor that exists but is a file.
    EXPECT_EQ(MessageOf(AppPaths::CheckWritableDirectory, _dir / "file" / "sub"),
              "--opt " + (_dir / "file" / "sub").string() + ": cannot be created, " +
                  (_dir / "file").string() + " is not a directory");
}

TEST_F(AppPathsChecks, ReadOnlyDirectoriesFailForOrdinaryUsers) {
    // Root passes the access test whatever the mode bits say, so the expected refusals would not
    // come.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    fs::create_directories(_dir / "ro");
    // Search permission stays, so it is the missing write permission that causes the refusal.
    fs::permissions(_dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(MessageOf(AppPaths::CheckWritableDirectory, _dir / "ro"),
              "--opt " + (_dir / "ro").string() + ": directory is not writable");
    // x.png does not exist, so its directory's permissions decide.
    EXPECT_NE(MessageOf(AppPaths::CheckWritableFile, _dir / "ro" / "x.png"), "");
    // A failed EXPECT does not leave the test, so the permissions are restored in that case too.
    fs::permissions(_dir / "ro", fs::perms::owner_all);
}

TEST_F(AppPathsChecks, FilesNeedAnExistingWritableDirectory) {
    EXPECT_NO_THROW(AppPaths::CheckWritableFile(_dir / "new.png", "--screenshot"));
    EXPECT_NO_THROW(AppPaths::CheckWritableFile(_dir / "file", "--screenshot"));
    EXPECT_FALSE(fs::exists(_dir / "new.png"));
    EXPECT_EQ(MessageOf(AppPaths::CheckWritableFile, _dir), "--opt " + _dir.string() + ": is a directory");
    EXPECT_EQ(MessageOf(AppPaths::CheckWritableFile, _dir / "missing" / "x.log"),
              "--opt " + (_dir / "missing" / "x.log").string() + ": directory " +
                  (_dir / "missing").string() + " does not exist");
    // The trailing slash is refused before the disk is looked at, so it does not matter that "sub"
    // is missing.
    EXPECT_EQ(MessageOf(AppPaths::CheckWritableFile, _dir / "sub/"),
              "--opt " + (_dir / "sub/").string() + ": not a file name");
}

}  // namespace
}  // namespace app
