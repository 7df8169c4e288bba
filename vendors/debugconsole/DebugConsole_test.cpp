/*
 * Tests the console without its window, calling it by category and option name. One test walks
 * through the console's life in order: options can be listed as soon as a container is added, but
 * can be pressed or set only after Initialize. It then checks change events, refused calls, a
 * throwing button, the log output of Open and the removal of the container.
 */
#include "vendors/debugconsole/DebugConsole.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

namespace vendors::debugconsole {
namespace {

// Campaign starts empty so that the later value can only come from SetText, and the button
// "Broken" throws to exercise the console's error handling.
class Options : public IOptionContainer {
public:
    bool UseCustom = false;
    int Money = 100;
    std::string Campaign;
    int Presses = 0;

    void DescribeOptions(OptionBuilder& o) override {
        o.Button("Ads", "ShowInterstitial", [this] { ++Presses; })
            .Button("Ads", "Broken", [] { throw std::runtime_error("service down"); })
            .Bool(
                "Campaign", "UseCustom", [this] { return UseCustom; }, [this](bool v) { UseCustom = v; })
            .Text(
                "Campaign", "SetCampaign", [this] { return Campaign; },
                [this](std::string v) { Campaign = v; })
            .Int(
                "GamePlay", "MoneyCurrency", [this] { return Money; }, [this](int v) { Money = v; });
    }
};

TEST(DebugConsole, ListsOptionsByCategoryAndDrivesThemOnceInitialised) {
    // Created before the console so that it captures everything the console logs.
    engine::LogCapture log;
    DebugConsole console;
    auto options = std::make_shared<Options>();
    console.AddOptionContainer(options);

    EXPECT_EQ(console.Categories(), (std::vector<std::string>{"Ads", "Campaign", "GamePlay"}));
    ASSERT_EQ(console.Options("Campaign").size(), 2u);
    EXPECT_EQ(console.Options("Campaign")[0]->Kind, OptionKind::Bool);
    EXPECT_EQ(console.Options("GamePlay")[0]->ValueText(), "100");

    // Off until initialised.
    EXPECT_FALSE(console.Press("Ads", "ShowInterstitial"));
    console.Open();
    EXPECT_FALSE(console.IsOpen());
    EXPECT_EQ(options->Presses, 0);

    console.Initialize();
    std::vector<std::string> changed;
    // The handler reads the value through the option's getter, so "UseCustom=True" also proves
    // that the event comes after the setter has run.
    console.OptionChanged.Add([&](const DebugOption& o) { changed.push_back(o.Name + "=" + o.ValueText()); });
    EXPECT_TRUE(console.Press("Ads", "ShowInterstitial"));
    EXPECT_TRUE(console.SetBool("Campaign", "UseCustom", true));
    EXPECT_TRUE(console.SetText("Campaign", "SetCampaign", "spring"));
    EXPECT_TRUE(console.SetInt("GamePlay", "MoneyCurrency", 250));
    EXPECT_EQ(options->Presses, 1);
    EXPECT_TRUE(options->UseCustom);
    EXPECT_EQ(options->Campaign, "spring");
    EXPECT_EQ(options->Money, 250);
    // Four calls succeeded but three changes are recorded: pressing a button is not a change of
    // value.
    EXPECT_EQ(changed,
              (std::vector<std::string>{"UseCustom=True", "SetCampaign=spring", "MoneyCurrency=250"}));

    // Wrong kinds and unknown names do nothing.
    EXPECT_FALSE(console.SetInt("Campaign", "UseCustom", 1));
    EXPECT_FALSE(console.Press("Ads", "Missing"));

    // A failing button is reported, not raised.
    EXPECT_FALSE(console.Press("Ads", "Broken"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "service down"));

    // Open also writes the options to the log, with a heading for each category and a line giving
    // name, kind and value.
    console.Open();
    EXPECT_TRUE(console.IsOpen());
    EXPECT_TRUE(log.Contains("Debug console: [GamePlay]"));
    EXPECT_TRUE(log.Contains("MoneyCurrency (int) 250"));

    console.RemoveOptionContainer(options);
    EXPECT_TRUE(console.Categories().empty());
}

}  // namespace
}  // namespace vendors::debugconsole
