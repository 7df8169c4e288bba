/*
 * Checks when the strip drops and makes its selection and where it comes to rest, on a strip built
 * from a JSON template. Most tests call the drag handlers directly and set position and velocity
 * by hand; the last one sends pointer input through a canvas and an event system. The fixture's
 * listeners append each selection and deselection to _events, so the tests compare their order as
 * well as their number. Positions are normalised over the 400 units of scrolling: 0.5 means the
 * content has moved by 200.
 */
#include "game/Hud/UI/Root/Screens/Shop/CommonUI/UIElasticScroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "game/Hud/UI/Root/Screens/Shop/UICollectionScroller.h"
#include "game/Hud/UI/UiTesting_test.h"

namespace game::UI::Root::Screens::Shop::CommonUI {
namespace {

// A 200 wide strip of six 100 wide tabs laid out by a row group: 400 to scroll.
std::string Strip(float scrollTime) {
    std::string tabs;
    for (int i = 0; i < 6; ++i) {
        tabs +=
            std::string(i > 0 ? "," : "") + R"({"name": "Tab)" + std::to_string(i) +
            R"(", "components": [{"type": "RectTransform", "fields": {"_sizeDelta": {"x": 100, "y": 100}}}]})";
    }
    // The threshold of 50 is the speed that the fling test compares against; the scroll time is
    // the one setting that differs between tests.
    return R"({"name": "Strip", "components": [
        {"type": "RectTransform", "fields": {"_sizeDelta": {"x": 200, "y": 100}}},
        {"type": "Image"},
        {"type": "ScrollRect", "fields": {"_content": "Content", "_vertical": false}},
        {"type": "UIMainFastScroller", "fields": {"m_scrollRect": "", "m_scrollTime": )" +
           std::to_string(scrollTime) + R"(}},
        {"type": "UIElasticScroll", "fields": {"m_scroller": "", "m_scrollVelocityMagnitudeThreshold": 50,
                                               "m_content": "Content", "m_scrollRect": ""}}],
      "children": [{"name": "Content", "components": [{"type": "RectTransform"},
                                                      {"type": "ManualHorizontalLayoutGroup"}],
                    "children": [)" +
           tabs + "]}]}";
}

class ElasticScrollTest : public ::testing::Test {
protected:
    // Meant for one call per test, since _tabs grows with each call. The listeners are added last,
    // so _events holds nothing from the set-up.
    UIElasticScroll& Make(float scrollTime, engine::Transform* parent = nullptr) {
        auto asset = UI::Testing::TemplateFromJson("TestElasticStrip", Strip(scrollTime));
        engine::GameObject& root = UI::Testing::InstantiateInto(*asset, _container, parent);
        _scrollRect = root.GetComponent<engine::ui::ScrollRect>();
        auto* elastic = root.GetComponent<UIElasticScroll>();
        // Lays the tabs out before the test uses them; until then the row group has not placed
        // them.
        elastic->RecalculateLayout();
        std::vector<engine::ui::RectTransform*> tabs;
        for (int i = 0; i < 6; ++i) {
            _tabs.push_back(dynamic_cast<engine::ui::RectTransform*>(
                root.GetTransform().Find("Content/Tab" + std::to_string(i))));
            tabs.push_back(_tabs.back());
        }
        elastic->SetElements(tabs);
        elastic->SelectElement.Add([this](int index) {
            _events.push_back("select " + std::to_string(index));
            // Taken at the moment of selection, because the strip goes on slowing down afterwards.
            _speedAtSelect = _scrollRect->Velocity().Magnitude();
        });
        elastic->DeselectElement.Add([this] { _events.push_back("deselect"); });
        return *elastic;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Sixty frames make a second, so 40 frames last about 0.67 s, longer than the 0.5 s
            // scroll of the eased tests.
            _runtime.Frame(1.0f / 60.0f);
        }
    }
    // Setting the position also raises the scroll view's change event, which the drags that begin
    // at an end depend on.
    void MoveTo(float x) { _scrollRect->SetNormalizedPosition({x, 0}); }
    float X() const { return _scrollRect->NormalizedPosition().x; }

    engine::Runtime _runtime;
    engine::DiContainer _container;
    engine::ui::ScrollRect* _scrollRect = nullptr;
    std::vector<engine::ui::RectTransform*> _tabs;
    std::vector<std::string> _events;
    float _speedAtSelect = -1;
    engine::ui::PointerEventData _pointer;
};

TEST_F(ElasticScrollTest, ADragDropsTheSelectionAtOnceOrOnceTheStripLeavesItsEnd) {
    UIElasticScroll& strip = Make(0);
    MoveTo(0.5f);
    strip.OnBeginDrag(_pointer);
    EXPECT_EQ(_events, std::vector<std::string>{"deselect"}) << "from the middle: at once";

    struct Case {
        float start;
        float small;  // a move within the tolerance of where the drag began
        float away;
    };
    // With a tolerance of 0.001, the move from 0 to 0.0005 does not count and the one to 0.01
    // does; the second case mirrors this at 1.
    for (const Case& c : {Case{0.0f, 0.0005f, 0.01f}, Case{1.0f, 0.9995f, 0.99f}}) {
        _events.clear();
        MoveTo(c.start);
        strip.OnBeginDrag(_pointer);
        EXPECT_TRUE(_events.empty()) << "standing at " << c.start;
        MoveTo(c.small);
        EXPECT_TRUE(_events.empty()) << "pulled against the end at " << c.start;
        MoveTo(c.away);
        // A further move after the deselection shows that the subscription has ended: a second
        // event would break the comparison below.
        MoveTo(0.5f);
        EXPECT_EQ(_events, std::vector<std::string>{"deselect"}) << "once, from " << c.start;
    }
}

TEST_F(ElasticScrollTest, AFlingIsSnappedOnlyOnceItHasSlowedDown) {
    UIElasticScroll& strip = Make(0);
    MoveTo(0.5f);
    strip.OnBeginDrag(_pointer);
    // Drops the deselection that beginning in the middle has just raised.
    _events.clear();
    // Eight times the threshold, so the strip is still too fast after the three frames below.
    _scrollRect->SetVelocity({-400, 0});
    strip.OnEndDrag(_pointer);
    Frames(3);
    EXPECT_TRUE(_events.empty());
    int frames = 0;
    // The limit of 600 frames, ten seconds, makes a missing selection fail the test instead of
    // hanging it.
    while (_events.empty() && frames < 600) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(_events.size(), 1u) << "an instant scroller completes nothing, so one selection";
    EXPECT_LE(_speedAtSelect, 50.0f);
    // "select " is seven characters long, so the rest of the event is the index.
    const int selected = std::stoi(_events[0].substr(7));
    const engine::Vector2 offset = UICollectionScroller::GetOffset(
        *_scrollRect, *_tabs[static_cast<std::size_t>(selected)], UICollectionScroller::Bound::Center,
        UICollectionScroller::Bound::Center);
    // The speed left (at most 50 a second) carries the strip on by under a unit in the frame.
    EXPECT_NEAR(offset.x, 0.0f, 1.0f) << "the selected tab is brought to the middle";

    // A new drag during the wait cancels the snap.
    _events.clear();
    MoveTo(0.5f);
    _scrollRect->SetVelocity({-400, 0});
    strip.OnEndDrag(_pointer);
    Frames(2);
    strip.OnBeginDrag(_pointer);
    // At zero speed the wait would be over, so only the cancellation by the new drag keeps a
    // selection from following.
    _scrollRect->SetVelocity({0, 0});
    Frames(300);
    EXPECT_EQ(_events, std::vector<std::string>{"deselect"});
}

TEST_F(ElasticScrollTest, EasedSnapSelectsAtTheStartAndCentresAtTheEnd) {
    UIElasticScroll& strip = Make(0.5f);
    // The view's centre is over content 235: tab 2 (200..300) is the nearest.
    MoveTo(135.0f / 400.0f);
    strip.OnBeginDrag(_pointer);
    _events.clear();
    // The second selection expected further down comes from OnScrolledToClosest, when the eased
    // scroll completes.
    strip.OnEndDrag(_pointer);
    EXPECT_EQ(_events, std::vector<std::string>{"select 2"}) << "slow enough: selected at once";
    Frames(40);
    EXPECT_EQ(_events, (std::vector<std::string>{"select 2", "select 2"}));
    // Tab 2 has its centre at 250; less half the view, 100, that is 150 of the 400 units, or
    // 0.375.
    EXPECT_NEAR(X(), 150.0f / 400.0f, 1e-4f) << "centred exactly, without the eased scroll's nudge";
}

TEST_F(ElasticScrollTest, AStripDestroyedDuringItsSnapLeavesTheScrollToFinishAlone) {
    UIElasticScroll& strip = Make(0.5f);
    MoveTo(135.0f / 400.0f);
    // No drag was begun, so OnEndDrag makes the cancellation source itself.
    strip.OnEndDrag(_pointer);
    ASSERT_EQ(_events, std::vector<std::string>{"select 2"});
    engine::Object::Destroy(strip);  // the scroller beside it lives on
    Frames(40);
    // The scroll ends at 0.376. The step that would bring it to 0.375 belongs to the strip, which
    // is gone.
    EXPECT_NEAR(X(), 150.0f / 400.0f + 0.001f, 1e-4f) << "the eased scroll's own end; nothing re-centres";
}

TEST_F(ElasticScrollTest, ATieGoesToTheEarlierTab) {
    UIElasticScroll& strip = Make(0);
    MoveTo(0);  // the view's centre lies between tab 0 and tab 1
    // The view's centre is at content 100, while the tabs have theirs at 50 and 150: both are 50
    // away.
    strip.OnEndDrag(_pointer);
    ASSERT_FALSE(_events.empty());
    EXPECT_EQ(_events[0], "select 0");
}

TEST_F(ElasticScrollTest, TheViewportCentreIsTheOneLastCached) {
    UIElasticScroll& strip = Make(0);
    // The strip is moved 100 to the right after the centre was cached: the old centre still counts.
    auto& view = dynamic_cast<engine::ui::RectTransform&>(strip.GetTransform());
    view.SetLocalPosition({100, 0, 0});
    MoveTo(0.6f);  // the real centre is over tab 3, the cached one over tab 2
    // At 0.6 the content has moved by 240, so the real centre lies over 340 and the cached one,
    // 100 to the left, over 240. Tab 2 with its centre at 250 is the nearest to the latter.
    strip.OnEndDrag(_pointer);
    ASSERT_FALSE(_events.empty());
    EXPECT_EQ(_events[0], "select 2");
}

TEST_F(ElasticScrollTest, APointerDragReachesTheStripBesideItsScrollView) {
    // The pointer reaches the strip through the raycaster and the event system, so the strip has
    // to be a child of this canvas.
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<engine::ui::GraphicRaycaster>();
    engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
    Make(0, &canvas.GetTransform());
    MoveTo(0.5f);
    Frames(1);
    const engine::Vector2 centre(engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f);
    // Each input gets a frame of its own, so that press, move and release are handled as separate
    // steps.
    const auto step = [this](auto input) {
        engine::InputDriver::BeginFrame();
        input();
        Frames(1);
    };
    step([&] { engine::InputDriver::Press(0, centre.x, centre.y); });
    // The press alone starts no drag; the move of 40 does, and from the middle it deselects at
    // once.
    step([&] { engine::InputDriver::Move(centre.x + 40, centre.y); });
    EXPECT_TRUE(_scrollRect->IsDragging());
    EXPECT_EQ(_events, std::vector<std::string>{"deselect"});
    step([&] { engine::InputDriver::Release(0, centre.x + 40, centre.y); });
    Frames(300);  // the strip coasts down to the threshold speed first
    ASSERT_EQ(_events.size(), 2u);
    EXPECT_EQ(_events[1].substr(0, 6), "select");
    // The driver is shared through static calls, so its state would otherwise carry over into the
    // next test.
    engine::InputDriver::Reset();
}

}  // namespace
}  // namespace game::UI::Root::Screens::Shop::CommonUI
