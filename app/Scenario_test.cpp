/*
 * Checks how scenario text becomes preference rows, sessions and steps, and how bad text is
 * reported. The first tests parse strings in memory under a made-up file name; the later ones
 * write real files to a temporary folder, because starting after another scenario, including steps
 * and finding the prelude all depend on where files lie. Most expectations address steps by their
 * position, so a statement added to a sample shifts the indexes after it. Errors are compared by
 * their text, which makes the wording and the line number part of what is tested.
 */
#include "app/Scenario.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game/Utils/Testing/TempDir.h"

namespace app::scenario {
namespace {

namespace fs = std::filesystem;

// The name given here is the one that all positions and messages carry, hence "x.scenario:"
// throughout the expectations.
Scenario Parse(std::string_view text) {
    return Scenario::Parse(text, "x.scenario");
}

// Returns the message, so that a table can compare it. Only ScenarioError is caught; another
// exception type would fail the test. "(no error)" begins like none of the expected messages, so
// text that parses without complaint fails too.
std::string ErrorOf(std::string_view text) {
    try {
        Parse(text);
    } catch (const ScenarioError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(Scenario, ReadsEveryStatement) {
    const Scenario scenario = Parse(R"(# a comment
start fresh
pref int "tutorial step" 3
pref float volume 0.5
pref text name "a \"b\" c"   # after a statement too
skip-tutorial
online
wait 10
wait until log re"Shop.*opened" within 2s
wait until clickable Modal/CloseButton within 300
wait until screen ShopScreen within 60
wait until appears PF_Crate[2] within 60
wait until gone "Loading Curtain" within 60
at 900
tap 10.5,20
tap Street/Trampoline offset 0,-30 for 4
hold Ball for 1s
drag Ball by 0,150 for 10
drag Crate to Cart offset 5,5 for 20 pause 3
down 1,2
move Cat for 5
up
screenshot shop.png
capture before
probe 0,0,10,20 colour 255,0,10 within 8
probe 0,0,10,20 differs from before
dump Canvas
close MegaPackModal within 4s
close Offer with Buttons/No within 1s
dismiss AdvertPanel/AdvertCloseButton
scroll to Props/Swing along 500 within 10s
probe Props/Dummy size 100,200 matches before within 5
wait until text Header/Gems/Amount re"^100$" within 1s
expect "Shop: opened" by 400
expect "granted" once
expect "confirmed" once by 900
never "failed"
restart
expect "second"
)");
    ASSERT_EQ(scenario.Prefs.size(), 3u);
    EXPECT_EQ(scenario.Prefs[0].Key, "tutorial step");
    EXPECT_EQ(scenario.Prefs[0].Kind, PrefRow::Type::Int);
    EXPECT_EQ(scenario.Prefs[1].Kind, PrefRow::Type::Float);
    // The escaped quotes are unescaped, and the "#" comment after the statement is not part of the
    // value.
    EXPECT_EQ(scenario.Prefs[2].Value, "a \"b\" c");
    ASSERT_EQ(scenario.Sessions.size(), 2u);
    const Session& first = scenario.Sessions[0];
    EXPECT_TRUE(first.SkipTutorial);
    // The second session begins at "restart" and never says skip-tutorial itself: the setting
    // carries over.
    EXPECT_TRUE(scenario.Sessions[1].SkipTutorial);
    // Counts the statements from "wait 10" to the last wait. The expect and never lines are kept
    // in lists of their own and take no index, as do the settings at the top.
    ASSERT_EQ(first.Steps.size(), 26u);
    EXPECT_EQ(first.Steps[0].Kind, StepKind::Wait);
    EXPECT_EQ(first.Steps[0].Frames, 10);
    EXPECT_EQ(first.Steps[1].Kind, StepKind::WaitUntil);
    EXPECT_EQ(first.Steps[1].Until, Condition::Log);
    EXPECT_TRUE(first.Steps[1].Text.IsRegex);
    EXPECT_TRUE(first.Steps[1].Text.Matches("ShopScreen: opened"));
    // Seconds become frames at 60 a second, so "within 2s" is 120.
    EXPECT_EQ(first.Steps[1].Frames, 120);
    EXPECT_EQ(first.Steps[1].Where.Text(), "x.scenario:9");
    EXPECT_EQ(first.Steps[2].Until, Condition::Clickable);
    EXPECT_EQ(first.Steps[2].Target, "Modal/CloseButton");
    EXPECT_EQ(first.Steps[3].Until, Condition::Screen);
    EXPECT_EQ(first.Steps[5].Target, "Loading Curtain");
    EXPECT_EQ(first.Steps[6].Kind, StepKind::At);
    EXPECT_EQ(first.Steps[6].Frames, 900);
    const Step& pixelTap = first.Steps[7];
    EXPECT_FALSE(pixelTap.From.IsTarget());
    EXPECT_FLOAT_EQ(pixelTap.From.X, 10.5f);
    // A tap without "for" lasts 2 frames.
    EXPECT_EQ(pixelTap.Frames, 2);
    const Step& targetTap = first.Steps[8];
    EXPECT_EQ(targetTap.From.Target, "Street/Trampoline");
    // X and Y serve two ends: the pixel itself when there is no target, as in step 7, and the
    // offset from the target here.
    EXPECT_FLOAT_EQ(targetTap.From.Y, -30.0f);
    EXPECT_EQ(targetTap.Frames, 4);
    EXPECT_EQ(first.Steps[9].Frames, 60);
    // "by" makes the end of the drag a distance from its start. In the next drag, "to" names a
    // target instead.
    EXPECT_TRUE(first.Steps[10].ToIsOffset);
    EXPECT_FLOAT_EQ(first.Steps[10].To.Y, 150.0f);
    const Step& drag = first.Steps[11];
    EXPECT_EQ(drag.To.Target, "Cart");
    EXPECT_EQ(drag.Pause, 3);
    EXPECT_EQ(drag.Frames, 20);
    EXPECT_EQ(first.Steps[14].Kind, StepKind::Up);
    EXPECT_EQ(first.Steps[15].Name, "shop.png");
    const Step& colour = first.Steps[17];
    // The order is x, y, width, height, so index 3 is the height.
    EXPECT_EQ(colour.Rect[3], 20);
    EXPECT_EQ(colour.Colour[2], 10);
    EXPECT_EQ(colour.Tolerance, 8);
    EXPECT_EQ(first.Steps[18].Name, "before");
    EXPECT_EQ(first.Steps[19].Target, "Canvas");
    EXPECT_EQ(first.Steps[20].Kind, StepKind::Close);
    // Without "with" the button is named CloseButton; the next step shows the name given by hand.
    EXPECT_EQ(first.Steps[20].Name, "CloseButton");
    EXPECT_EQ(first.Steps[20].Frames, 240);
    EXPECT_EQ(first.Steps[21].Name, "Buttons/No");
    EXPECT_EQ(first.Steps[22].Kind, StepKind::Dismiss);
    EXPECT_EQ(first.Steps[22].Target, "AdvertPanel/AdvertCloseButton");
    EXPECT_EQ(first.Steps[23].Kind, StepKind::Scroll);
    // The number after "along" is stored in the rectangle's second place, the one used for y
    // elsewhere.
    EXPECT_EQ(first.Steps[23].Rect[1], 500);
    EXPECT_EQ(first.Steps[23].Frames, 600);
    const Step& around = first.Steps[24];
    EXPECT_EQ(around.Target, "Props/Dummy");
    // A probe around a target gives only a size, and it goes in the places for width and height.
    EXPECT_EQ(around.Rect[3], 200);
    // Set by "matches", the counterpart of "differs from" in step 18.
    EXPECT_TRUE(around.Same);
    EXPECT_EQ(around.Tolerance, 5);
    const Step& shown = first.Steps[25];
    EXPECT_EQ(shown.Until, Condition::Text);
    EXPECT_EQ(shown.Target, "Header/Gems/Amount");
    EXPECT_TRUE(shown.Text.Matches("100"));
    // The anchors in the expression have to hold, or an amount of 1000 would pass for 100.
    EXPECT_FALSE(shown.Text.Matches("1000"));
    EXPECT_EQ(shown.Frames, 60);
    ASSERT_EQ(first.Expected.size(), 3u);
    EXPECT_EQ(first.Expected[0].By, 400);
    EXPECT_FALSE(first.Expected[0].Once);
    EXPECT_TRUE(first.Expected[1].Once);
    // Without "by" there is no deadline at all, rather than one of zero.
    EXPECT_FALSE(first.Expected[1].By);
    EXPECT_TRUE(first.Expected[2].Once);
    EXPECT_EQ(first.Expected[2].By, 900);
    EXPECT_TRUE(scenario.Online);
    // Offline is the default.
    EXPECT_FALSE(Parse("wait 1\n").Online);
    EXPECT_EQ(first.Never.size(), 1u);
    EXPECT_FALSE(scenario.Sessions[1].Expected[0].By);
}

// A bad statement stops the reading with one line naming the file, the line and the fault.
TEST(Scenario, ATimeRowIsSecondsFromTheStart) {
    const Scenario scenario = Parse("pref time due -90\n");
    ASSERT_EQ(scenario.Prefs.size(), 1u);
    EXPECT_EQ(scenario.Prefs[0].Kind, PrefRow::Type::Time);
    // The row keeps the seconds as written, sign included. A negative number is good input here,
    // unlike in a count of frames.
    EXPECT_EQ(scenario.Prefs[0].Value, "-90");
}

TEST(Scenario, BadStatementsAreNamedByLine) {
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"jump 3", "x.scenario:1: unknown statement 'jump'"},
        {"wait\n", "x.scenario:1: missing the frames to wait"},
        {"\n\nwait ten", "x.scenario:3: the frames to wait must be a number of frames (120) or seconds (2s)"},
        {"wait until log \"x\"", "x.scenario:1: expected 'within' (every wait has a deadline"},
        {"wait until log x within 3", "x.scenario:1: the log line must be a \"quoted text\""},
        {"wait until shown X within 3",
         "x.scenario:1: a wait is for log, appears, clickable, gone, screen or text"},
        {"wait until text X within 3", "x.scenario:1: the text shown must be a \"quoted text\""},
        {"expect \"x", "x.scenario:1: a quoted text is not closed"},
        {"expect re\"(\"", "x.scenario:1: bad regular expression"},
        {"expect \"x\" by 0", "x.scenario:1: the frame must be a whole number of at least 1"},
        {"expect \"x\" soon", "x.scenario:1: unexpected 'soon' at the end of the statement"},
        {"tap", "x.scenario:1: missing the point to tap"},
        {"tap A offset 3", "x.scenario:1: the offset must be X,Y"},
        {"close A", "x.scenario:1: expected 'within' (close T [with BUTTON] within FRAMES"},
        {"repeat 2\nexpect \"x\"\nend", "x.scenario:2: 'expect' cannot be repeated"},
        {"repeat 2\nwait 1", "x.scenario:1: 'repeat' without its 'end'"},
        {"wait 1\nend", "x.scenario:2: 'end' without a 'repeat'"},
        {"repeat 0", "x.scenario:1: the number of times must be a whole number of at least 1"},
        {"tap A//B", "x.scenario:1: an empty name in the path 'A//B'"},
        {"wait until gone A[0] within 3", "x.scenario:1: 'A[0]': the index in [N] is a whole number from 1"},
        {"hold A", "x.scenario:1: expected 'for' (hold POINT for FRAMES) at the end"},
        {"drag A for 3", "x.scenario:1: expected 'to'"},
        {"drag A to B", "x.scenario:1: expected 'for' (a drag takes FRAMES) at the end"},
        {"probe 1,2,3 colour 1,2,3", "x.scenario:1: the rectangle must be X,Y,WIDTH,HEIGHT"},
        {"probe 1,2,0,3 colour 1,2,3", "x.scenario:1: a probe's rectangle needs a width and a height"},
        {"probe 1,2,3,4 colour 1,2,300", "x.scenario:1: a colour's parts go from 0 to 255"},
        {"screenshot ../a.png", "x.scenario:1: a screenshot is a file name ending in .png"},
        {"wait 3\nstart fresh", "x.scenario:2: 'start' comes once, before every other statement"},
        {"start over", "x.scenario:1: expected 'after'"},
        {"wait 3\nskip-tutorial", "x.scenario:2: 'skip-tutorial' comes before the steps"},
        {"wait 3\nonline", "x.scenario:2: 'online' comes before the steps"},
        {"online now", "x.scenario:1: unexpected 'now' at the end of the statement"},
        {"expect \"x\" by 3 once", "x.scenario:1: unexpected 'once' at the end of the statement"},
        {"pref int a b", "x.scenario:1: the int row \"a\" needs a whole number, found 'b'"},
        {"pref bool a 1", "x.scenario:1: a pref row's type is int, float, text or time"},
        {"pref time a 1h",
         "x.scenario:1: the time row \"a\" needs a whole number of seconds from now, found '1h'"},
        {"start after missing.scenario", "x.scenario:1: missing.scenario: cannot be read"},
        {"include nothing.steps", "x.scenario:1: nothing.steps: cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::string error = ErrorOf(c.Text);
        // rfind from position 0 can match only at the very start, so this asks whether the error
        // begins with the message. The table can thus leave off long endings.
        EXPECT_EQ(error.rfind(c.Message, 0), 0u) << error;
        // A message must fit on one line, whatever text it quotes.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// The inner block gives 5, 5 and the outer one runs three times, so -1, 5, 5 appears three times
// between the 1 and the 9: eleven steps in all.
TEST(Scenario, RepeatedStepsAreWrittenOutInOrder) {
    const Scenario scenario = Parse("wait 1\nrepeat 3\ntap 1,1\nrepeat 2\nwait 5\nend\nend\nwait 9\n");
    std::vector<int> frames;
    for (const Step& step : scenario.Sessions[0].Steps) {
        // Taps are shown as -1 because their own frame count could be mistaken for a wait's.
        frames.push_back(step.Kind == StepKind::Tap ? -1 : step.Frames);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, -1, 5, 5, -1, 5, 5, -1, 5, 5, 9}));
}

// Zero is a good count here. A fraction is allowed only with "s", as 0.5 * 60 = 30 is whole while
// 1.5 frames is not. The "s" must follow the number directly and cannot stand alone.
TEST(Scenario, FramesAreWholeFramesOrSeconds) {
    EXPECT_EQ(ParseFrames("0"), 0);
    EXPECT_EQ(ParseFrames("120"), 120);
    EXPECT_EQ(ParseFrames("2s"), 120);
    EXPECT_EQ(ParseFrames("0.5s"), 30);
    EXPECT_FALSE(ParseFrames("1.5"));
    EXPECT_FALSE(ParseFrames("-3"));
    EXPECT_FALSE(ParseFrames("s"));
    EXPECT_FALSE(ParseFrames("3 s"));
}

class ScenarioFiles : public ::testing::Test {
protected:
    void Write(const fs::path& relative, const std::string& text) {
        // An ofstream does not create folders, and a failed open would pass in silence here, to
        // show up only later as a file that cannot be read.
        fs::create_directories((_dir.Path() / relative).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test loads it.
        std::ofstream(_dir.Path() / relative) << text;
    }
    fs::path Path(const fs::path& relative) const { return _dir.Path() / relative; }

    game::Utils::Testing::TempDir _dir;
};

// A scenario started after another plays the other's sessions first, each with its own settings; includes
// and the prelude (found in a folder above) add their steps where they are named.
TEST_F(ScenarioFiles, StartAfterIncludeAndPreludeAddTheirStatements) {
    // The shared steps lie in tools/scenarios at the top of the temporary folder and the scenarios
    // three folders down, so the prelude is found only by going up from the scenario.
    Write("tools/scenarios/prelude.steps", "wait 1\nwait 2\n");
    Write("tools/scenarios/tutorial.steps", "wait 3\n");
    Write("game/A/Testing/First.scenario", "pref int k 1\nskip-tutorial\nprelude\nexpect \"first\"\n");
    Write("game/A/Testing/common.steps", "wait 7\n");
    Write("game/A/Testing/Second.scenario",
          "start after First.scenario\ninclude common.steps\nexpect \"second\"\n");
    Write("game/A/Testing/Tutorial.scenario", "prelude\nrestart\nprelude\n");
    // Without skip-tutorial the tutorial's steps follow the first session's prelude.
    const Scenario tutorial = Scenario::Load(Path("game/A/Testing/Tutorial.scenario"));
    // Two steps from the prelude and one from the tutorial. The second session has just its
    // prelude's two, so the tutorial is added once and not after a restart.
    EXPECT_EQ(tutorial.Sessions[0].Steps.size(), 3u);
    EXPECT_EQ(tutorial.Sessions[1].Steps.size(), 2u);
    const Scenario scenario = Scenario::Load(Path("game/A/Testing/Second.scenario"));
    ASSERT_EQ(scenario.Sessions.size(), 2u);
    // The row comes from First.scenario; the scenario that starts after it has none of its own.
    EXPECT_EQ(scenario.Prefs.size(), 1u);
    const Session& first = scenario.Sessions[0];
    EXPECT_EQ(first.File, "First.scenario");
    EXPECT_TRUE(first.SkipTutorial);
    // Only the prelude's two steps: skip-tutorial kept the tutorial's step out.
    ASSERT_EQ(first.Steps.size(), 2u);
    EXPECT_EQ(first.Steps[1].Frames, 2);
    // A step keeps the file and line where it is written, not those of the statement that brought
    // it in.
    EXPECT_EQ(first.Steps[1].Where.Text(), "prelude.steps:2");
    EXPECT_EQ(first.Expected[0].Text.Text, "first");
    const Session& second = scenario.Sessions[1];
    EXPECT_EQ(second.File, "Second.scenario");
    // The included step alone. The first session's prelude is not repeated, and no tutorial step
    // is added.
    ASSERT_EQ(second.Steps.size(), 1u);
    EXPECT_EQ(second.Steps[0].Frames, 7);
    EXPECT_EQ(second.Expected[0].Text.Text, "second");
}

TEST_F(ScenarioFiles, LoopsAndMisplacedStatementsAreBadInput) {
    // This scenario starts after itself; the expected message shows that a limit on the depth of
    // nesting ends the loop.
    Write("a/Loop.scenario", "start after Loop.scenario\n");
    // Stored values are set up before the first session, so a scenario that continues another may
    // not add rows.
    Write("a/Rows.scenario", "start after Other.scenario\npref int k 1\n");
    Write("a/Other.scenario", "wait 1\n");
    Write("a/bad.steps", "pref int k 1\n");
    Write("a/Include.scenario", "include bad.steps\n");
    Write("a/online.steps", "online\n");
    Write("a/IncludeOnline.scenario", "include online.steps\n");
    // The sessions of one scenario play all online or all offline.
    Write("a/Online.scenario", "online\nwait 1\n");
    Write("a/OfflineAfterOnline.scenario", "start after Online.scenario\nwait 1\n");
    Write("a/OnlineAfterOffline.scenario", "start after Other.scenario\nonline\n");
    // The length is given because a string built from the literal alone would end at the NUL: six
    // characters and a line break make 7, and the NUL is the 8th.
    Write("a/Binary.scenario", std::string("wait 1\n\0", 8));
    const struct {
        const char* File;
        const char* Message;
    } cases[] = {
        {"a/Loop.scenario", "Loop.scenario:1: scenarios started after each other nest too deep"},
        {"a/Rows.scenario", "Rows.scenario:2: 'pref' needs a fresh start"},
        {"a/Include.scenario", "bad.steps:1: 'pref' belongs in a scenario, not in an included file"},
        {"a/IncludeOnline.scenario",
         "online.steps:1: 'online' belongs in a scenario, not in an included file"},
        {"a/OfflineAfterOnline.scenario",
         "OfflineAfterOnline.scenario:1: the scenario this one starts after is online: write 'online' here "
         "too"},
        {"a/OnlineAfterOffline.scenario",
         "OnlineAfterOffline.scenario:2: 'online' needs the scenario this one starts after to be online too"},
        {"a/Binary.scenario", "holds a NUL byte"},
        {"a/Prelude.scenario", "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        try {
            Scenario::Load(Path(c.File));
            // Records the failure without leaving the loop, so the remaining files are still
            // tried. Prelude.scenario in the table is never written; it stands for a file that
            // does not exist.
            ADD_FAILURE() << "no error";
        } catch (const ScenarioError& e) {
            // Searched for anywhere in the error, not just at its start as in the table for parsed
            // strings, so text in front of the message does not matter.
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
    // The accepted case beside the two mismatches above: both scenarios say online, and each gives
    // one session.
    Write("a/OnlineAfterOnline.scenario", "start after Online.scenario\nonline\nwait 2\n");
    const Scenario both = Scenario::Load(Path("a/OnlineAfterOnline.scenario"));
    EXPECT_TRUE(both.Online);
    EXPECT_EQ(both.Sessions.size(), 2u);
    // This test writes no tools folder, so the search upwards from b finds nothing. It relies on
    // the folders above the temporary one having no prelude either.
    Write("b/NoPrelude.scenario", "prelude\n");
    try {
        Scenario::Load(Path("b/NoPrelude.scenario"));
        ADD_FAILURE() << "no error";
    } catch (const ScenarioError& e) {
        EXPECT_NE(std::string(e.what()).find("no tools/scenarios/prelude.steps in a folder above"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace app::scenario
