/*
 * Checks DeviceProps against a simulated device, a test server that answers the geo lookup and a
 * data folder for the stored ids, all reached through SdkTestEnvironment. A typical test first
 * prepares device settings, files, preferences or server faults, since Initialize reads them, then
 * runs frames until the task completes and looks at the properties, the files and the log. The log
 * matters as much as the values: several tests tell from it whether the platform was asked or how
 * serious a failure was.
 */
#include "packages/services-sdk/Core/DeviceProperties/DeviceProps.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Screen.h"
#include "packages/services-sdk/Core/Utils/FileStorage.h"
#include "packages/services-sdk/SdkTestEnvironment_test.h"

namespace game::OrbexSdk::Core::DeviceProperties {
namespace {

namespace fs = std::filesystem;
using engine::JsonValue;
using Providers::DeviceIdsPropsProvider;
using Providers::EnvironmentPropsProvider;
using TextFile = Utils::FileStorage<std::optional<std::string>>;

// Accepts lower-case hex digits only, in groups of 8-4-4-4-12. The version digits inside the id
// are not checked.
bool IsGuid(const std::string& text) {
    static const std::regex GUID("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    return std::regex_match(text, GUID);
}

vendors::device::DeviceSimulationSettings Device() {
    vendors::device::DeviceSimulationSettings d;
    d.Manufacturer = "Catmaker";
    d.OsRelease = "14";
    // In upper case on purpose of the check below, where the locale property is expected as "pt".
    d.LanguageCode = "PT";
    d.CountryCode = "BR";
    // This text reaches the log when a request for the advertising id fails, so tests search for
    // it to learn whether the platform was asked.
    d.AdvertisingIdError = "the platform was asked for the advertising id";
    return d;
}

class DevicePropsTest : public ::testing::Test {
protected:
    explicit DevicePropsTest(vendors::device::DeviceSimulationSettings device = Device())
        : _env(std::move(device)) {
        // Version and screen are in place before the SDK starts, and so before a test collects
        // them.
        engine::Application::SetVersion("1.4.2");
        engine::Screen::SetSize(1080, 2340);
        engine::Screen::SetDpi(420);
        _env.StartOrbex();
    }
    ~DevicePropsTest() override {
        // Screen values are static and outlive the fixture, so they are put back for the tests
        // that follow.
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::SetDpi(160);
    }

    // Runs the frames the collection needs in order to finish. A failed ASSERT leaves only this
    // helper, not the calling test.
    void Initialize(DeviceProps& props, bool isStrict) {
        engine::Task<> task = props.Initialize(isStrict);
        ASSERT_TRUE(_env.RunUntil([&] { return task.IsCompleted(); }));
        task.Result();  // rethrows an error
    }

    // Asks the simulated platform itself, so tests can compare with its answer without knowing the
    // id. The answer comes on a later frame, hence the loop.
    std::string PlatformAdvertisingId() {
        engine::Task<std::string> task = vendors::device::DeviceFacts::Current()->GetAdvertisingIdAsync();
        EXPECT_TRUE(_env.RunUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }

    // The same place that TextFile addresses by a shorter key: "DP_IDS/IDFM" there is
    // "@ORBEX_SDK/DP_IDS/IDFM" under the data folder.
    fs::path IdFile(const char* name) const { return _env.DataFolder() / "@ORBEX_SDK" / "DP_IDS" / name; }

    engine::LogCapture _log;
    testing::SdkTestEnvironment _env;
};

TEST_F(DevicePropsTest, CollectsTheThirteenProperties) {
    DeviceProps props;
    props.SetAppsFlyerIdGetter([] { return std::string("af-user-1"); });
    // Not strict, so the advertising id may come from the platform.
    Initialize(props, false);

    const JsonValue table = props.GetPropsDictionary();
    std::vector<std::string> names;
    // Names are gathered in the order of the object, so the comparison checks order and number as
    // well as spelling.
    for (const auto& [name, value] : table.AsObject()) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"app_version", "device_type", "device_vendor", "os",
                                               "os_version", "idfa", "idfv", "idfm", "afid", "device_country",
                                               "device_locale", "geo_city", "geo_country"}));
    EXPECT_EQ(table.Find("app_version")->AsString(), "1.4.2");
    EXPECT_EQ(table.Find("device_type")->AsString(), "phone");
    EXPECT_EQ(table.Find("device_vendor")->AsString(), "Catmaker");
    EXPECT_EQ(table.Find("os")->AsString(), "android");
    EXPECT_EQ(table.Find("os_version")->AsString(), "14");
    EXPECT_EQ(table.Find("idfa")->AsString(), PlatformAdvertisingId());
    EXPECT_EQ(table.Find("idfv")->AsString(),
              vendors::device::DeviceFacts::Current()->DeviceUniqueIdentifier());
    // The installation id is drawn anew for a new installation, so only its form can be checked.
    EXPECT_TRUE(IsGuid(table.Find("idfm")->AsString())) << table.Find("idfm")->AsString();
    EXPECT_EQ(table.Find("afid")->AsString(), "af-user-1");
    EXPECT_EQ(table.Find("device_country")->AsString(), "BR");
    EXPECT_EQ(table.Find("device_locale")->AsString(), "pt");
    EXPECT_EQ(table.Find("geo_city")->AsString(), "Berlin");
    EXPECT_EQ(table.Find("geo_country")->AsString(), "DE");

    // The installation id is in its file; the advertising id from the platform is not written.
    EXPECT_EQ(TextFile::GetValue("DP_IDS/IDFM"), table.Find("idfm")->AsString());
    EXPECT_FALSE(fs::exists(IdFile("IDFA")));

    // The geo lookup is a plain GET of its address, without the SDK token.
    const auto geo = _env.Server().Requests("/geo");
    // An ASSERT, because the lines below index geo[0].
    ASSERT_EQ(geo.size(), 1u);
    EXPECT_EQ(geo[0].Method, "GET");
    EXPECT_EQ(geo[0].Headers["Accept"], "application/json");
    EXPECT_FALSE(geo[0].Headers.contains("Authorization"));
    EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DevicePropsTest, DeviceTypeComesFromTheScreen) {
    struct Case {
        int width, height;
        float dpi;
        const char* type;
    };
    // 800x480 has a diagonal of about 933 pixels: 933/143 is about 6.52 inches and 933/144 about
    // 6.48, so the first two rows lie on either side of the switch from tablet to phone. Size is
    // not the only condition: 799x480 at 50 dpi comes to more than 18 inches and still gives a
    // phone. A dpi of 0 must yield an answer too.
    for (const Case& c :
         {Case{800, 480, 143, "tablet"}, Case{800, 480, 144, "phone"}, Case{480, 800, 143, "tablet"},
          Case{800, 800, 100, "tablet"}, Case{1280, 800, 100, "phone"}, Case{1280, 800, 1, "phone"},
          Case{799, 480, 50, "phone"}, Case{801, 480, 50, "phone"}, Case{800, 480, 0, "tablet"}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.dpi));
        EXPECT_EQ(EnvironmentPropsProvider::CollectDeviceType(c.width, c.height, c.dpi), c.type);
    }
    // The same values again, this time through Screen, to show that Initialize takes its input
    // from there.
    engine::Screen::SetSize(800, 480);
    engine::Screen::SetDpi(143);
    DeviceProps props;
    Initialize(props, true);
    EXPECT_EQ(props.GetDeviceType(), "tablet");
}

TEST_F(DevicePropsTest, TheInstallationIdIsKeptAcrossRuns) {
    std::string first;
    {
        // The block destroys the first object, so the second one can only get the same id from
        // storage.
        DeviceProps props;
        Initialize(props, true);
        first = props.GetIDFM().value_or("");
    }
    ASSERT_TRUE(IsGuid(first));
    _env.RestartProcess();
    DeviceProps again;
    Initialize(again, true);
    EXPECT_EQ(again.GetIDFM(), first);

    // Another installation draws another id.
    testing::SdkTestEnvironment other;
    other.StartOrbex();
    DeviceProps fresh;
    // The Initialize helper runs the frames of _env; this task belongs to the other environment,
    // which has to run its own.
    engine::Task<> task = fresh.Initialize(true);
    ASSERT_TRUE(other.RunUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(IsGuid(fresh.GetIDFM().value_or("")));
    EXPECT_NE(fresh.GetIDFM(), first);
}

TEST_F(DevicePropsTest, AnOlderInstallationIdPreferenceIsMovedIntoItsFile) {
    _env.Prefs().SetString("@ORBEX_SDK/DP_IDS/IDFM", "4f1c2d3e-aaaa-bbbb-cccc-0123456789ab");
    DeviceProps props;
    Initialize(props, true);
    EXPECT_EQ(props.GetIDFM(), "4f1c2d3e-aaaa-bbbb-cccc-0123456789ab");
    // Moved, not copied: the preference is gone once the file holds the id.
    EXPECT_FALSE(_env.Prefs().HasKey("@ORBEX_SDK/DP_IDS/IDFM"));
    EXPECT_EQ(TextFile::GetValue("DP_IDS/IDFM"), "4f1c2d3e-aaaa-bbbb-cccc-0123456789ab");
}

TEST_F(DevicePropsTest, GuidTextOfSixteenBytes) {
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // i * 17 repeats one hex digit: 1 gives 11, 10 gives aa, 15 gives ff. Each byte can be
        // recognised in the text, which shows that they are written in array order with no group
        // reversed.
        bytes[i] = static_cast<std::uint8_t>(i * 17);
    }
    EXPECT_EQ(DeviceIdsPropsProvider::FormatGuid(bytes), "00112233-4455-6677-8899-aabbccddeeff");
    bytes.fill(0xFF);
    EXPECT_EQ(DeviceIdsPropsProvider::FormatGuid(bytes), "ffffffff-ffff-ffff-ffff-ffffffffffff");
}

TEST_F(DevicePropsTest, StrictModeNeverAsksThePlatform) {
    // Makes any request to the platform leave its error text in the log, so the missing text below
    // proves that none was made.
    vendors::device::DeviceFacts::Current()->Settings().AdvertisingIdFails = true;
    DeviceProps props;
    Initialize(props, true);
    EXPECT_EQ(props.GetIDFA(), std::nullopt);
    // Leaves room for a late answer, which would show in the second read.
    _env.RunFrames(3);
    EXPECT_EQ(props.GetIDFA(), std::nullopt);
    EXPECT_FALSE(_log.Contains("the platform was asked"));

    // A stored advertising id is read, strict or not.
    TextFile::SetValue("DP_IDS/IDFA", std::string("stored-ad-id"));
    EXPECT_EQ(props.GetIDFA(), "stored-ad-id");
}

TEST_F(DevicePropsTest, AFailedAdvertisingIdIsAskedAgainOnRead) {
    vendors::device::DeviceFacts::Current()->Settings().AdvertisingIdFails = true;
    DeviceProps props;
    Initialize(props, false);
    EXPECT_EQ(props.GetIDFA(), std::nullopt);
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Info, "the platform was asked"));

    vendors::device::DeviceFacts::Current()->Settings().AdvertisingIdFails = false;
    // The read starts a new request and returns at once without waiting for it, so the value is
    // still absent here and on the next read.
    EXPECT_EQ(props.GetIDFA(), std::nullopt) << "the platform answers on a later frame";
    EXPECT_EQ(props.GetIDFA(), std::nullopt);
    // Two frames are enough for the answer to arrive, and the next read returns it.
    _env.RunFrames(2);
    EXPECT_EQ(props.GetIDFA(), PlatformAdvertisingId());
}

TEST_F(DevicePropsTest, GeoAnswersFillWhatTheyCan) {
    struct Case {
        const char* name;
        tools::FaultRule fault;
        std::optional<std::string> country, city;
        bool logged;
    };
    // Garbage mode serves the given body in place of the real answer, even where that body is
    // valid JSON.
    auto answer = [](const char* body) {
        tools::FaultRule r;
        r.Mode = tools::FaultMode::Garbage;
        r.Body = body;
        return r;
    };
    tools::FaultRule down;
    down.Status = 502;
    // Country and city are taken separately, so one can be filled while the other stays absent. A
    // missing or null member passes silently; a member of the wrong type is logged, yet the
    // country beside it is kept.
    const std::vector<Case> cases = {
        {"no city", answer(R"({"countryCode":"FR"})"), "FR", std::nullopt, false},
        {"null country", answer(R"({"countryCode":null,"city":"Lyon"})"), std::nullopt, "Lyon", false},
        {"city not a text", answer(R"({"countryCode":"FR","city":{"name":"Lyon"}})"), "FR", std::nullopt,
         true},
        {"not JSON", answer("<html>"), std::nullopt, std::nullopt, true},
        {"service down", down, std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, as lines left by an earlier one would satisfy the check for
        // logged failures.
        _log.Clear();
        _env.Server().SetFault("/geo", c.fault);
        // A new object each time, so no value from the case before can show through.
        DeviceProps props;
        Initialize(props, true);
        EXPECT_EQ(props.GetCountry(), c.country);
        EXPECT_EQ(props.GetCity(), c.city);
        EXPECT_EQ(_log.Count(engine::LogLevel::Info) > 0, c.logged);
        // A failed lookup is at most an Info line, never an error.
        EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0u);
    }
}

TEST_F(DevicePropsTest, TheGeoLookupIsSkippedWithoutAnAddress) {
    Core::OrbexSettings settings = _env.Settings();
    settings.GeoLookupUrl.clear();
    // Starts the SDK again with the changed copy; the fixture has already started it once with an
    // address.
    _env.StartOrbex(settings);
    DeviceProps props;
    Initialize(props, true);
    EXPECT_EQ(props.GetCountry(), std::nullopt);
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Info, "no address"));
    // Empty in spite of the start made by the fixture, so starting the SDK does not look up the
    // location by itself.
    EXPECT_TRUE(_env.Server().Requests("/geo").empty());
}

TEST_F(DevicePropsTest, TheAttributionIdIsAskedOnEveryRead) {
    DeviceProps props;
    // No Initialize in this test: the attribution id depends on the getter alone.
    EXPECT_EQ(props.GetAFID(), "");
    std::string id;
    // Captures id by reference, so the later assignment is seen without setting the getter again.
    props.SetAppsFlyerIdGetter([&] { return id; });
    EXPECT_EQ(props.GetAFID(), "");
    id = "af-2";
    EXPECT_EQ(props.GetAFID(), "af-2");
    EXPECT_EQ(props.GetPropsDictionary().Find("afid")->AsString(), "af-2");
}

TEST_F(DevicePropsTest, UnreadableDeviceIdFilesDoNotStopTheCollection) {
    // Folders stand where the two files should be: neither can be read or written.
    fs::create_directories(IdFile("IDFM"));
    fs::create_directories(IdFile("IDFA"));
    DeviceProps props;
    Initialize(props, false);

    EXPECT_TRUE(IsGuid(props.GetIDFM().value_or(""))) << "a new installation id, kept for this run";
    EXPECT_EQ(props.GetIDFA(), PlatformAdvertisingId());
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "can't read the installation id"));
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "can't store the installation id"));
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "can't read the stored advertising id"));

    // Strict, the id stays unknown and every read looks at the file again; the error is written once.
    _log.Clear();
    // A second object logs its own errors, and in strict mode it can't turn to the platform for
    // the unreadable id.
    DeviceProps strict;
    Initialize(strict, true);
    EXPECT_EQ(strict.GetIDFA(), std::nullopt);
    EXPECT_EQ(strict.GetIDFA(), std::nullopt);
    // Counts only lines about the advertising id, because the unreadable installation id file is
    // logged as well and would spoil a total.
    std::size_t lines = 0;
    for (const auto& entry : _log.Entries()) {
        lines += entry.message.find("advertising id") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1u);
}

TEST_F(DevicePropsTest, ACorruptInstallationIdFileIsReplaced) {
    // Nothing has been stored yet in this installation, so the folder may not exist.
    fs::create_directories(IdFile("IDFM").parent_path());
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // Initialize reads it.
    std::ofstream(IdFile("IDFM"), std::ios::binary) << "\x07garbage";
    DeviceProps props;
    Initialize(props, true);
    const std::string id = props.GetIDFM().value_or("");
    EXPECT_TRUE(IsGuid(id));
    EXPECT_EQ(TextFile::GetValue("DP_IDS/IDFM"), id);
    // One error, for the unreadable content; storing the new id succeeds and adds none.
    EXPECT_EQ(_log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace game::OrbexSdk::Core::DeviceProperties
