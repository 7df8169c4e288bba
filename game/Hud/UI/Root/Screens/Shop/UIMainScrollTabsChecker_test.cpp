/*
 * Builds a scroll strip from JSON, moves it to chosen normalized positions and compares the
 * section index the checker publishes with one worked out by hand. Strip writes the template, Make
 * instantiates it and records published indices in _reported, and CheckAt scrolls and runs one
 * check directly. The last test lets frames run instead, so the checker has to notice the scroll
 * by itself. Make replaces the shared _scrollRect, so CheckAt has to be given the checker from the
 * latest Make.
 */
#include "game/Hud/UI/Root/Screens/Shop/UIMainScrollTabsChecker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/Hud/UI/Root/Screens/Shop/ScrollTesting_test.h"
#include "game/Hud/UI/UiTesting_test.h"

namespace game::UI::Root::Screens::Shop {
namespace {

// A 200 wide strip over sections 300, 300, 300 and 50 wide (750 to scroll); the checker's trigger line
// is `padding` from the viewport's left edge, or half the viewport (100) without one.
std::string Strip(int padding, bool vertical) {
    // The % stands for the length along the scroll axis and is replaced in rect; the other side
    // stays 100.
    const char* size = vertical ? R"({"x": 100, "y": %})" : R"({"x": %, "y": 100})";
    // Leaves the JSON object open after its components, so the caller can either close it, as for
    // a section, or go on with children, as for Content.
    auto rect = [&](const std::string& name, int length, const char* anchor, const std::string& position) {
        std::string s = size;
        s.replace(s.find('%'), 1, std::to_string(length));
        return R"({"name": ")" + name +
               R"(", "components": [{"type": "RectTransform", "fields": {"_anchorMin": )" + anchor +
               R"(, "_anchorMax": )" + anchor + R"(, "_pivot": )" + anchor + R"(, "_anchoredPosition": )" +
               position + R"(, "_sizeDelta": )" + s + "}}]";
    };
    // Anchor and pivot both sit on the strip's start edge, so an anchored position is simply the
    // distance from that edge.
    const char* start = vertical ? R"({"x": 0.5, "y": 1})" : R"({"x": 0, "y": 0.5})";
    // Offsets grow downwards in a vertical strip while y grows upwards, hence the minus: section 2
    // lies at y -600.
    auto at = [vertical](int offset) {
        return vertical ? R"({"x": 0, "y": )" + std::to_string(-offset) + "}"
                        : R"({"x": )" + std::to_string(offset) + R"(, "y": 0})";
    };
    std::string sections;
    const int lengths[] = {300, 300, 300, 50};
    int offset = 0;
    for (int i = 0; i < 4; ++i) {
        sections +=
            (i > 0 ? "," : "") + rect("Section" + std::to_string(i), lengths[i], start, at(offset)) + "}";
        offset += lengths[i];
    }
    // Content is 950 long (300 + 300 + 300 + 50) in a 200 long viewport, which leaves the 750 of
    // scroll range. A negative padding turns m_isConcretePadding off, which selects the
    // half-viewport line.
    return R"({"name": "Scroll", "components": [
        {"type": "RectTransform", "fields": {"_sizeDelta": )" +
           std::string(vertical ? R"({"x": 100, "y": 200})" : R"({"x": 200, "y": 100})") + R"(}},
        {"type": "ScrollRect", "fields": {"_content": "Content", "_horizontal": )" +
           (vertical ? "false" : "true") + R"(, "_vertical": )" + (vertical ? "true" : "false") + R"(}},
        {"type": "UIMainScrollTabsChecker", "fields": {"m_contentRoot": "Content", "m_scrollRect": "",
          "m_axis": ")" +
           (vertical ? "Vertical" : "Horizontal") + R"(", "m_isConcretePadding": )" +
           (padding >= 0 ? "true" : "false") + R"(, "m_padding": )" + std::to_string(padding) + R"(}}],
      "children": [)" +
           rect("Content", 950, start, at(0)) + R"(, "children": [)" + sections + "]}]}";
}

class TabsCheckerTest : public ::testing::Test {
protected:
    UIMainScrollTabsChecker& Make(int padding, bool vertical = false) {
        auto asset = UI::Testing::TemplateFromJson("TestTabsStrip", Strip(padding, vertical));
        engine::GameObject& root = UI::Testing::InstantiateInto(*asset, _container);
        _scrollRect = root.GetComponent<engine::ui::ScrollRect>();
        auto* checker = root.GetComponent<UIMainScrollTabsChecker>();
        checker->TriggeredSectionIndex().Subscribe([this](int index) { _reported.push_back(index); });
        // Drops anything delivered while subscribing, so a test sees only the reports its own
        // scrolling causes.
        _reported.clear();
        return *checker;
    }
    // Scrolls to `x` (or to `y` from the top for a vertical strip) and checks there.
    int CheckAt(UIMainScrollTabsChecker& checker, float position, bool vertical = false) {
        // A vertical normalized position is 1 at the top, so 0.4 from the top is set as 0.6.
        _scrollRect->SetNormalizedPosition(vertical ? engine::Vector2(0, 1 - position)
                                                    : engine::Vector2(position, 0));
        checker.Check(_scrollRect->NormalizedPosition());
        return checker.TriggeredSectionIndex().Value();
    }

    // Declared first and so destroyed last, after the container.
    engine::Runtime _runtime;
    engine::DiContainer _container;
    engine::ui::ScrollRect* _scrollRect = nullptr;
    std::vector<int> _reported;
};

TEST_F(TabsCheckerTest, ReportsTheSectionUnderTheTriggerLine) {
    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        UIMainScrollTabsChecker& checker = Make(-1, vertical);
        // The line lies 100 into the view: at 0.4 the strip shows 300..500, the line is at 400.
        EXPECT_EQ(CheckAt(checker, 0.4f, vertical), 1);
        // 0.7 * 750 = 525, plus 100 gives 625, inside section 2 (600..900).
        EXPECT_EQ(CheckAt(checker, 0.7f, vertical), 2);  // line at 625
        EXPECT_EQ(CheckAt(checker, 0.2f, vertical), 0);  // line at 250
        EXPECT_EQ(_reported, (std::vector<int>{1, 2, 0}));
    }
}

TEST_F(TabsCheckerTest, EndsOfTheScrollReportTheFirstAndLastSection) {
    UIMainScrollTabsChecker& checker = Make(350);
    // 0.005 * 750 + 350 = 353.75 lies in section 1 (300..600), yet index 0 is expected this close
    // to the start.
    EXPECT_EQ(CheckAt(checker, 0.005f), 0) << "section 1 spans the line at 354, the start wins";
    EXPECT_EQ(CheckAt(checker, 0.4f), 2);  // line at 650
    // At 0.995 the line (at 1096) lies past every section: nothing new.
    EXPECT_EQ(CheckAt(checker, 0.995f), 2);

    UIMainScrollTabsChecker& centred = Make(100);
    // 0.5 * 750 + 100 = 475, an ordinary hit in section 1.
    EXPECT_EQ(CheckAt(centred, 0.5f), 1);
    EXPECT_EQ(CheckAt(centred, 0.995f), 3) << "section 2 spans the line at 846, the end wins";
    // A line on a section's very edge meets no section.
    EXPECT_EQ(CheckAt(centred, 200.0f / 750.0f), 3);
}

TEST_F(TabsCheckerTest, ScrollChangesAreCheckedEveryFifthFrame) {
    UIMainScrollTabsChecker& checker = Make(-1);
    // Runs one frame before the record is cleared, so reports from that frame do not count.
    _runtime.Frame(1.0f / 60.0f);
    _reported.clear();
    _scrollRect->SetNormalizedPosition({0.7f, 0});
    int frames = 0;
    // The test does not assume where in its five-frame cycle the checker stands; the limit of 10
    // ends the loop if no report comes.
    while (_reported.empty() && frames < 10) {
        _runtime.Frame(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(_reported, std::vector<int>{2});
    EXPECT_LE(frames, 5);

    checker.ResetScroll();
    // Five frames contain one check whatever the phase. After the reset the line is at 100, in
    // section 0, so 0 follows the earlier 2.
    for (int i = 0; i < 5; ++i) {
        _runtime.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(_reported, (std::vector<int>{2, 0}));
    EXPECT_FLOAT_EQ(_scrollRect->NormalizedPosition().x, 0.0f);

    checker.BlockScroll();
    EXPECT_TRUE(checker.IsScrollBlocked());
    checker.UnblockScroll();
    EXPECT_FALSE(checker.IsScrollBlocked());
}

}  // namespace
}  // namespace game::UI::Root::Screens::Shop
