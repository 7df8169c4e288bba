/*
 * Drives the UI classes end to end with simulated pointer input and checks the resulting geometry,
 * events and widget state. The fixture builds a canvas with a raycaster and an event system, and
 * the tests hang boxes under the canvas. A simulated step goes into InputDriver, then the event
 * system's Process turns it into handler calls, which the tests read back through recorders,
 * callbacks or getters. Screen size and input are static state shared by the tests, so they are
 * set up before each test and put back after it. Widgets with work of their own per frame are
 * advanced by calling Update or Step directly.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {
namespace {

// A 400 x 300 screen with one overlay canvas at scale 1 and an event system.
class UiTest : public ::testing::Test {
protected:
    // Screen size and input are set before the canvas and event system exist, so neither is
    // created against values left by an earlier test.
    void SetUp() override {
        Screen::SetSize(400, 300);
        InputDriver::Reset();
        GameObject& canvasObject = GameObject::Create("Canvas");
        _canvas = &canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<GraphicRaycaster>();
        // The fixture keeps this pointer because nothing here runs a frame loop: events move only
        // when a test calls Process on it.
        _events = &GameObject::Create("EventSystem").AddComponent<EventSystem>();
    }
    // Both calls act on static state that outlives the fixture. Without them a test that ends with
    // the pointer held, or the 400 x 300 screen, would carry over into the next one.
    void TearDown() override {
        InputDriver::Reset();
        Screen::SetSize(1080, 1920);
    }

    // Makes a child box placed by its centre. Anchors and pivot are left at their defaults, which
    // put the position relative to the parent's centre: {20, -10} under the 400 x 300 canvas gives
    // a box centred at pixel (220, 140). Tests that need other anchors set them afterwards.
    RectTransform& Box(const char* name, Transform& parent, const Vector2& position, const Vector2& size) {
        GameObject& go = GameObject::Create(name, &parent);
        // The new object starts with another transform, so the reference has to come from the
        // replacement and not from an earlier GetTransform.
        auto& rect = go.ReplaceTransform<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    Transform& Root() { return _canvas->GetTransform(); }

    // Runs the event system on a pointer step.
    void Pointer(char type, float x, float y) {
        // One call stands for one whole frame with a single input step. A press and a release sent
        // through here therefore land in different frames; tests that need both in one frame talk
        // to InputDriver themselves.
        InputDriver::BeginFrame();
        // The letters are d for press, m for move and u for release. Another letter feeds no
        // input, but Process still runs.
        if (type == 'd')
            InputDriver::Press(0, x, y);
        if (type == 'm')
            InputDriver::Move(x, y);
        if (type == 'u')
            InputDriver::Release(0, x, y);
        // Input has to be queued before this, since Process is what turns it into handler calls.
        _events->Process();
    }

    // gtest builds a new fixture for each test, so each test gets its own runtime. As a member it
    // exists before SetUp and is still there during TearDown.
    Runtime _runtime;
    Canvas* _canvas = nullptr;
    EventSystem* _events = nullptr;
};

// Checks both ways of reading the offsets. With point anchors the box centre is (200 + 20, 150 -
// 10) = (220, 140), so a 100 x 50 box spans 170 to 270 by 115 to 165. With stretched anchors the
// offsets are insets from the parent's edges.
TEST_F(UiTest, RectTransformPlacesByAnchorsPivotAndOffsets) {
    // A box centred on the screen, then stretched with insets.
    RectTransform& panel = Box("Panel", Root(), {20, -10}, {100, 50});
    auto corners = panel.GetWorldCorners();
    // Bottom-left, top-left, top-right, bottom-right, in screen pixels.
    const Vector3 expected[4] = {{170, 115, 0}, {170, 165, 0}, {270, 165, 0}, {270, 115, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[static_cast<size_t>(i)].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(corners[static_cast<size_t>(i)].y, expected[i].y, 1e-3f) << i;
    }

    panel.SetAnchorMin({0, 0});
    panel.SetAnchorMax({1, 1});
    // Offsets are measured from the matching anchor, so the maximum ones are negative to pull
    // inwards: the right edge is 400 - 30 = 370 and the top edge 300 - 40 = 260.
    panel.SetOffsetMin({10, 20});
    panel.SetOffsetMax({-30, -40});
    EXPECT_NEAR(panel.GetRect().width, 400 - 10 - 30, 1e-3f);
    EXPECT_NEAR(panel.GetRect().height, 300 - 20 - 40, 1e-3f);
    corners = panel.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 10, 1e-3f);
    EXPECT_NEAR(corners[0].y, 20, 1e-3f);
    EXPECT_NEAR(corners[2].x, 370, 1e-3f);
    EXPECT_NEAR(corners[2].y, 260, 1e-3f);
    EXPECT_NEAR(panel.OffsetMin().x, 10, 1e-3f);
    EXPECT_NEAR(panel.OffsetMax().y, -40, 1e-3f);

    // A child pinned to its parent's top-right corner by its own top-right pivot follows the parent.
    RectTransform& badge = Box("Badge", panel, {0, 0}, {16, 16});
    badge.SetAnchorMin({1, 1});
    badge.SetAnchorMax({1, 1});
    badge.SetPivot({1, 1});
    EXPECT_NEAR(badge.GetWorldCorners()[2].x, 370, 1e-3f);
    // Moving the parent's right edge in by 20 must carry the child from 370 to 350 with no call on
    // the child and no canvas refresh.
    panel.SetOffsetMax({-50, -40});
    EXPECT_NEAR(badge.GetWorldCorners()[2].x, 350, 1e-3f);
    EXPECT_NEAR(badge.GetWorldCorners()[2].y, 260, 1e-3f);
}

// Writing the local position must feed back into the anchored position, or the next layout would
// put the box back where it was. Here -50 + 30 gives -20, and the lower left offset is that point
// less half the 20 x 20 size: (-30, -5).
TEST_F(UiTest, AMoveThroughTheTransformBecomesTheAnchoredPosition) {
    RectTransform& panel = Box("Panel", Root(), {0, 0}, {200, 200});
    RectTransform& knob = Box("Knob", panel, {-50, 0}, {20, 20});
    const Vector3 start = knob.LocalPosition();
    knob.SetLocalPosition(start + Vector3(30, 5, 0));  // as a tween of the local position does
    EXPECT_EQ(knob.AnchoredPosition(), Vector2(-20, 5));
    EXPECT_EQ(knob.OffsetMin(), Vector2(-30, -5));
    // Later placements (a canvas refresh, a resize) keep the move.
    _canvas->Refresh();
    // Both resizes keep the knob in place because its pivot and anchors are centred: growing the
    // box or its parent moves neither centre.
    knob.SetSizeDelta({40, 40});
    panel.SetSizeDelta({300, 300});
    EXPECT_EQ(knob.AnchoredPosition(), Vector2(-20, 5));
    EXPECT_EQ(knob.LocalPosition(), start + Vector3(30, 5, 0));
    // Mixes a world move with an anchored one to show that they share one state. At canvas scale 1
    // five pixels are five units, so y goes from 5 to 0 and then to 1.
    knob.SetPosition(knob.Position() + Vector3(0, -5, 0));
    knob.SetAnchoredPosition(knob.AnchoredPosition() + Vector2(0, 1));
    EXPECT_EQ(knob.AnchoredPosition(), Vector2(-20, 1));
}

// Some changes leave a box where it was until the canvas is refreshed. The table holds the local
// position before and after that refresh for two such changes, and for one box that must not move
// at all.
TEST_F(UiTest, ACanvasRefreshPlacesWhatNoSetterPlaced) {
    // Pinned to its parent's top-right corner: (w/2, h/2) from the parent's centre.
    const auto pin = [](RectTransform& rect) {
        rect.SetAnchorMin({1, 1});
        rect.SetAnchorMax({1, 1});
        rect.SetPivot({1, 1});
    };
    RectTransform& wide = Box("Wide", Root(), {0, 0}, {200, 100});
    RectTransform& narrow = Box("Narrow", Root(), {0, 0}, {80, 40});
    RectTransform& inner = Box("Inner", wide, {0, 0}, {60, 60});
    RectTransform& moved = Box("Moved", wide, {0, 0}, {10, 10});
    pin(moved);
    RectTransform& untouched = Box("Untouched", narrow, {0, 0}, {10, 10});
    pin(untouched);
    GameObject& plain = GameObject::Create("Plain", &inner);
    plain.GetTransform().SetLocalPosition({7, 7, 0});
    _canvas->Refresh();

    // With false the box keeps its local position (100, 50), half of the 200 x 100 parent. The
    // refresh then works out half of the 80 x 40 parent, (40, 20).
    moved.SetParent(&narrow, false);
    // The replacement takes over the plain transform's local position (7, 7) and stays there until
    // the refresh places it at the centre of its parent, (0, 0).
    auto& replaced = plain.ReplaceTransform<RectTransform>();
    untouched.SetLocalPosition({3, 3, 0});  // a move through the transform, kept as it is
    struct Case {
        const char* name;
        // Held by reference, so the same table reads the current position in both loops.
        const RectTransform& rect;
        Vector2 before, after;
    };
    const Case cases[] = {
        {"a box moved to another parent", moved, {100, 50}, {40, 20}},
        {"a new rect transform two levels down", replaced, {7, 7}, {0, 0}},
        {"a box that nothing changed", untouched, {3, 3}, {3, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vector2(c.rect.LocalPosition().x, c.rect.LocalPosition().y), c.before) << c.name;
    }
    _canvas->Refresh();
    for (const Case& c : cases) {
        EXPECT_EQ(Vector2(c.rect.LocalPosition().x, c.rect.LocalPosition().y), c.after) << c.name;
    }
}

// The match value blends the two ratios of screen to reference size. For 1080 x 960 these are 1080
// / 1080 = 1 by width and 960 / 1920 = 0.5 by height, and 0.5 gives the root of their product,
// about 0.7071, not the average 0.75.
TEST_F(UiTest, ScalerMatchesWidthHeightOrBetween) {
    CanvasScaler scaler;
    scaler.SetReferenceResolution({1080, 1920});
    struct Case {
        float Match, Width, Height, Scale;
    };
    const Case cases[] = {
        {0, 540, 960, 0.5f},             // same aspect
        {0, 1080, 960, 1.0f},            // by width
        {1, 1080, 960, 0.5f},            // by height
        {0.5f, 1080, 960, 0.70710678f},  // geometric mean
    };
    for (const Case& c : cases) {
        scaler.SetMatchWidthOrHeight(c.Match);
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.Width, c.Height), c.Scale, 1e-4f)
            << c.Match << " " << c.Width;
    }

    // Both ratios agree here, 400 / 800 and 300 / 600, so the scale is 0.5 whatever the match
    // value is.
    _canvas->GetGameObject().AddComponent<CanvasScaler>().SetReferenceResolution({800, 600});
    Canvas::RefreshAll();
    EXPECT_NEAR(_canvas->ScaleFactor(), 0.5f, 1e-5f);
    // Children lay out in reference units: a full-width strip is 800 units and 400 pixels wide.
    RectTransform& strip = Box("Strip", Root(), {0, 0}, {0, 10});
    // Anchors spanning the full width make the size delta an addition to the parent's width, so
    // its x of 0 means exactly as wide as the canvas.
    strip.SetAnchorMin({0, 0.5f});
    strip.SetAnchorMax({1, 0.5f});
    EXPECT_NEAR(strip.GetRect().width, 800, 1e-3f);
    EXPECT_NEAR(strip.GetWorldCorners()[3].x - strip.GetWorldCorners()[0].x, 400, 1e-3f);
}

// Records what reaches it.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    ENGINE_COMPONENT(Recorder)
    std::vector<std::string> Log;
    // Each handler adds one line to a single log, so the tests can check the order between
    // different kinds of event and not just their number.
    void OnPointerDown(PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(PointerEventData& e) override { Add("up", e); }
    void OnBeginDrag(PointerEventData& e) override { Add("begin", e); }
    void OnDrag(PointerEventData& e) override { Add("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Add("end", e); }

private:
    void Add(const char* what, const PointerEventData& e) {
        // The x position is cut to a whole number to make entries easy to compare, so 200 is
        // logged as "down 200". Events that differ in y alone look the same.
        Log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.Position.x)));
    }
};

// The back box spans x 100 to 300 and the front one 150 to 250, both around y 150. So x 200 lies
// in both, 290 and 120 only in the back one.
TEST_F(UiTest, PressDragReleaseGoToTheFrontMostHandler) {
    RectTransform& back = Box("Back", Root(), {0, 0}, {200, 200});
    back.GetGameObject().AddComponent<Image>();
    Recorder& backLog = back.GetGameObject().AddComponent<Recorder>();
    // The front box is a later sibling: drawn over the back one. Its image sits on a child, so the
    // handler is found by walking up from the hit.
    RectTransform& front = Box("Front", Root(), {0, 0}, {100, 100});
    Recorder& frontLog = front.GetGameObject().AddComponent<Recorder>();
    Box("Icon", front, {0, 0}, {100, 100}).GetGameObject().AddComponent<Image>();

    Pointer('d', 200, 150);
    EXPECT_TRUE(_events->IsPointerOverGameObject());
    // Four pixels from the press must log nothing. The next move, 30 pixels away, logs both the
    // begin and the first drag at 230, so the begin carries the position of the move and not of
    // the press.
    Pointer('m', 204, 150);  // under the drag threshold
    Pointer('m', 230, 150);
    Pointer('m', 290, 150);  // off the front box: the drag stays with it
    Pointer('u', 290, 150);
    // The up comes before the end of the drag; handlers can rely on that order.
    EXPECT_EQ(frontLog.Log, (std::vector<std::string>{"down 200", "begin 230", "drag 230", "drag 290",
                                                      "up 290", "end 290"}));
    EXPECT_TRUE(backLog.Log.empty());
    // The image that was hit is on the icon, but the selection goes to the object that handled the
    // press.
    EXPECT_EQ(_events->CurrentSelectedGameObject(), &front.GetGameObject());

    // Outside the front box the back one takes the press.
    Pointer('d', 120, 150);
    Pointer('u', 120, 150);
    EXPECT_EQ(backLog.Log, (std::vector<std::string>{"down 120", "up 120"}));

    // A canvas group letting rays through hands the press to what is behind.
    front.GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    Pointer('d', 200, 150);
    EXPECT_EQ(backLog.Log.back(), "down 200");
    Pointer('u', 200, 150);
}

// Delivery must not stop at the first handler found on an object. A single 40 pixel move is enough
// to begin the drag, and the disabled recorder, on the same object, must stay empty.
TEST_F(UiTest, EveryEnabledHandlerOnTheObjectReceivesTheEvent) {
    RectTransform& strip = Box("Strip", Root(), {0, 0}, {200, 100});
    strip.GetGameObject().AddComponent<Image>();
    Recorder& first = strip.GetGameObject().AddComponent<Recorder>();
    Recorder& second = strip.GetGameObject().AddComponent<Recorder>();
    Recorder& disabled = strip.GetGameObject().AddComponent<Recorder>();
    disabled.SetEnabled(false);

    Pointer('d', 200, 150);
    Pointer('m', 240, 150);
    Pointer('u', 240, 150);
    const std::vector<std::string> expected{"down 200", "begin 240", "drag 240", "up 240", "end 240"};
    EXPECT_EQ(first.Log, expected);
    EXPECT_EQ(second.Log, expected);
    EXPECT_TRUE(disabled.Log.empty());
}

// The button covers x 150 to 250 and y 130 to 170. A release at 210 is 10 pixels from the press
// but still over it and counts as a click; one at (390, 10) does not.
TEST_F(UiTest, ButtonClicksOnlyWhenReleasedOverItAndInteractable) {
    RectTransform& rect = Box("Button", Root(), {0, 0}, {100, 40});
    rect.GetGameObject().AddComponent<Image>();
    Button& button = rect.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    int streamed = 0;
    button.OnClick().Add([&] { ++clicks; });
    // The subscription is held in a local so that it lasts for the whole test; the callback list
    // and the stream must both report the same click.
    auto subscription = button.OnClickAsObservable().Subscribe([&](Unit) { ++streamed; });

    Pointer('d', 200, 150);
    Pointer('u', 210, 150);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(streamed, 1);
    Pointer('d', 200, 150);
    Pointer('u', 390, 10);  // released elsewhere
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    Pointer('d', 200, 150);
    Pointer('u', 200, 150);
    EXPECT_EQ(clicks, 1);
}

// Several steps queued in one frame must be replayed in order. If the frame were reduced to a
// final state, "du" would look like no press at all and "ud" like a button that was never let go.
TEST_F(UiTest, APressAndReleaseWithinOneFrameClickInTheOrderTheyHappened) {
    RectTransform& rect = Box("Button", Root(), {0, 0}, {100, 40});
    rect.GetGameObject().AddComponent<Image>();
    Recorder& log = rect.GetGameObject().AddComponent<Recorder>();
    Button& button = rect.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().Add([&] { ++clicks; });
    // Differs from Pointer in that BeginFrame and Process enclose the whole string of steps.
    // Letters other than d count as a release.
    const auto frame = [&](const std::string& steps) {
        InputDriver::BeginFrame();
        for (const char step : steps) {
            if (step == 'd')
                InputDriver::Press(0, 200, 150);
            else
                InputDriver::Release(0, 200, 150);
        }
        _events->Process();
    };

    frame("du");  // a touchpad tap
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.Log, (std::vector<std::string>{"down 200", "up 200"}));
    frame("d");
    // The release completes the press of the frame before, making the second click. The new press
    // is still open, so the third click comes with the next frame's release.
    frame("ud");  // the release of that press, then a new press that stays open
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(log.Log.back(), "down 200");
    frame("u");
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(_events->CurrentSelectedGameObject(), &rect.GetGameObject());

    // A press on nothing deselects the button.
    Pointer('d', 390, 10);
    EXPECT_EQ(_events->CurrentSelectedGameObject(), nullptr);
    Pointer('u', 390, 10);
}

// The state colour is applied as a separate tint, so the image's own colour must read the same at
// the end as it was set at the start.
TEST_F(UiTest, ButtonTintFollowsHoverPressAndDisabledAndLeavesTheImageColourAlone) {
    RectTransform& rect = Box("Button", Root(), {0, 0}, {100, 40});
    Image& image = rect.GetGameObject().AddComponent<Image>();
    image.SetColor(Color(0.2f, 0.6f, 1, 1));
    Button& button = rect.GetGameObject().AddComponent<Button>();
    ColorBlock colors;
    colors.HighlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
    colors.PressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    colors.FadeDuration = 0;  // straight to the state's colour
    button.SetColors(colors);
    // Process changes the selection state and Update carries it to the tint, so Update has to come
    // second. With no fade time a single Update reaches the final colour.
    auto stateAfter = [&](char type, float x, float y) {
        Pointer(type, x, y);
        button.Update();
        return image.TintColor();
    };
    EXPECT_EQ(stateAfter('m', 390, 10), colors.NormalColor);
    EXPECT_EQ(stateAfter('m', 200, 150), colors.HighlightedColor);
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Highlighted);
    EXPECT_EQ(stateAfter('d', 200, 150), colors.PressedColor);
    // Dragged off while held, it is still the pressed one.
    EXPECT_EQ(stateAfter('m', 390, 10), colors.PressedColor);
    // The press selected the button, and releasing elsewhere does not undo that, so it shows the
    // selected colour and not the normal one.
    EXPECT_EQ(stateAfter('u', 390, 10), colors.SelectedColor);
    button.SetInteractable(false);
    EXPECT_EQ(stateAfter('m', 200, 150), colors.DisabledColor);
    EXPECT_EQ(image.GetColor(), Color(0.2f, 0.6f, 1, 1));
    // Without a transition the tint goes back to white at once, with no Update, so the last state
    // colour does not stick.
    button.SetTransition(SelectableTransition::None);
    EXPECT_EQ(image.TintColor(), Color(1, 1, 1, 1));
}

// Follows one edit from the press that focuses the field to the press elsewhere that ends it, with
// the label and placeholder kept in step.
TEST_F(UiTest, InputFieldEditsWhileFocusedAndAPressElsewhereEndsTheEdit) {
    RectTransform& rect = Box("Field", Root(), {0, 0}, {200, 40});
    rect.GetGameObject().AddComponent<Image>();
    InputField& field = rect.GetGameObject().AddComponent<InputField>();
    Text& text = Box("Text", rect, {0, 0}, {200, 40}).GetGameObject().AddComponent<Text>();
    text.SetRaycastTarget(false);
    Text& placeholder = Box("Hint", rect, {0, 0}, {200, 40}).GetGameObject().AddComponent<Text>();
    placeholder.SetText("Name...");
    field.SetTextComponent(&text);
    field.SetPlaceholder(&placeholder);
    field.SetCharacterLimit(8);
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field.OnValueChanged().Add([&](const std::string& value) { changes.push_back(value); });
    field.OnEndEdit().Add([&](const std::string& value) { ends.push_back(value); });

    // Text sent without focus must also raise no change event, or the count of changes further
    // down would be off.
    field.ProcessText("ignored");  // not focused yet
    EXPECT_EQ(field.GetText(), "");
    EXPECT_TRUE(placeholder.Enabled());
    Pointer('d', 200, 150);
    Pointer('u', 200, 150);
    ASSERT_TRUE(field.IsFocused());
    EXPECT_EQ(_events->CurrentSelectedGameObject(), &field.GetGameObject());
    // Line breaks dropped, at most 8 characters ("ö" is one), never half a character.
    field.ProcessText("Gr\n\xc3\xb6\xc3\x9f");
    field.ProcessText("e <b>cat</b>");
    // The first call leaves 4 characters once its line break is dropped, so only 4 of the second
    // one fit: "e <b". The literal is split because a hex escape takes in following hex digits,
    // and the e would otherwise join \x9f.
    EXPECT_EQ(field.GetText(),
              "Gr\xc3\xb6\xc3\x9f"
              "e <b");
    // The caret is part of the label's string while editing, but not of the field's own text.
    EXPECT_EQ(text.GetText(), field.GetText() + InputField::CARET);
    // Rich text is off so that a typed "<b" shows as typed and is not read as a tag.
    EXPECT_FALSE(text.SupportRichText());
    EXPECT_FALSE(placeholder.Enabled());
    // Four of the five steps remove one byte each and the last removes two. Cutting byte by byte
    // would leave half a character behind.
    for (int i = 0; i < 5; ++i)  // "e <b", then all of "\xc3\x9f"
        field.Backspace();
    EXPECT_EQ(field.GetText(), "Gr\xc3\xb6");
    // Two accepted ProcessText calls and five Backspace calls make seven: one event per call, not
    // per character.
    EXPECT_EQ(changes.size(), 7u);

    // A press on nothing ends the edit.
    Pointer('d', 5, 5);
    // The press only moves the selection; the field's end of edit is checked after its own Update
    // has run.
    field.Update();
    EXPECT_FALSE(field.IsFocused());
    // The edit must end once, with the final text and without the caret.
    EXPECT_EQ(ends, (std::vector<std::string>{"Gr\xc3\xb6"}));
    EXPECT_EQ(text.GetText(), "Gr\xc3\xb6");
    Pointer('u', 5, 5);
    field.SetText("");
    EXPECT_TRUE(placeholder.Enabled());
}

// A subscriber first gets the value at the time of subscribing, hence true, and then false from
// the click. The second click falls under a group that is not interactable and must add nothing.
TEST_F(UiTest, ToggleFlipsOnClickAndStreamsItsValueFromTheCurrentOne) {
    RectTransform& rect = Box("Toggle", Root(), {0, 0}, {40, 40});
    rect.GetGameObject().AddComponent<Image>();
    Toggle& toggle = rect.GetGameObject().AddComponent<Toggle>();
    toggle.SetIsOn(true);
    std::vector<bool> seen;
    auto subscription = toggle.OnValueChangedAsObservable().Subscribe([&](bool on) { seen.push_back(on); });
    Pointer('d', 200, 150);
    Pointer('u', 200, 150);
    EXPECT_FALSE(toggle.IsOn());
    rect.GetGameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    Pointer('d', 200, 150);
    Pointer('u', 200, 150);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// Turning one toggle on turns its group neighbour off. A click on the one that is on changes
// nothing until the group allows switching off.
TEST_F(UiTest, ToggleGroupKeepsOneOnAndAClickOnTheOneThatIsOnLeavesItOn) {
    ToggleGroup& group = Root().GetGameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        RectTransform& rect = Box("Toggle", Root(), {i * 50.0f, 0}, {40, 40});
        rect.GetGameObject().AddComponent<Image>();
        Toggle& toggle = rect.GetGameObject().AddComponent<Toggle>();
        toggle.SetGroup(&group);
        toggles.push_back(&toggle);
    }
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    // The click handler is called directly with default event data, so this test does not depend
    // on raycasts or on where the toggles lie.
    PointerEventData click;
    toggles[2]->OnPointerClick(click);
    EXPECT_TRUE(toggles[2]->IsOn()) << "switching off is not allowed";
    group.SetAllowSwitchOff(true);
    toggles[2]->OnPointerClick(click);
    EXPECT_FALSE(toggles[2]->IsOn());
}

// The bar spans x 100 to 300, and a fill of 0.25 shows its left 50 pixels, 100 to 150. So 110 hits
// and 200 misses, although both lie inside the rect.
TEST_F(UiTest, FilledImageIsHitOnlyWhereItShows) {
    RectTransform& rect = Box("Bar", Root(), {0, 0}, {200, 20});
    Image& image = rect.GetGameObject().AddComponent<Image>();
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillAmount(0.25f);
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAllAt({110, 150}, hits);  // 10 px into the bar
    EXPECT_EQ(hits.size(), 1u);
    hits.clear();
    EventSystem::RaycastAllAt({200, 150}, hits);  // the middle: not filled
    EXPECT_TRUE(hits.empty());
    // Amounts above the range are clamped to 1 when set, so the getter never returns the 7.
    image.SetFillAmount(7.0f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
}

// The preferred width is that of the text on one line, while the layout wraps at the rect's 120
// units. The preferred height must match the wrapped layout.
TEST_F(UiTest, TextWrapsAtTheRectWidthAndReportsPreferredSize) {
    RectTransform& rect = Box("Label", Root(), {0, 0}, {120, 40});
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.SetFontSize(20);
    text.SetText("one two three four");
    const float width = text.PreferredWidth();
    EXPECT_GT(width, 120);  // too wide for one line
    const TextLayoutResult layout = text.Layout();
    EXPECT_GE(layout.LineCount, 2);
    // The small excess allows for rounding in the summed glyph widths.
    EXPECT_LE(layout.Width, 120.01f);
    EXPECT_NEAR(text.PreferredHeight(), layout.Height, 1e-3f);
    // Each line starts with a word, not a space.
    float previousY = INFINITY;
    for (const PlacedGlyph& g : layout.Glyphs) {
        if (g.Y < previousY) {
            EXPECT_NE(g.Codepoint, ' ');
            previousY = g.Y;
        }
    }
    // Rich text: tags are not shown, sizes and colours apply to their span.
    text.SetText("a<b>b</b><color=#ff0000>c</color><size=40>d</size><nope>");
    const TextLayoutResult rich = text.Layout();
    std::string shown;
    for (const PlacedGlyph& g : rich.Glyphs)
        shown += static_cast<char>(g.Codepoint);
    // The unknown tag is kept as ordinary text, so the glyphs are a, b, c, d and then "<" at index
    // 4, which is back at the font size of 20.
    EXPECT_EQ(shown, "abcd<nope>");
    EXPECT_TRUE(rich.Glyphs[1].Bold);
    EXPECT_FALSE(rich.Glyphs[2].Bold);
    EXPECT_EQ(rich.Glyphs[2].Tint.r, 1.0f);
    EXPECT_EQ(rich.Glyphs[3].Size, 40.0f);
    EXPECT_EQ(rich.Glyphs[4].Size, 20.0f);
}

// The view spans y 100 to 200. Content 300 high in a view of 100 leaves 200 units of travel, so a
// shift of 100 reads as 1 - 100 / 200 = 0.5, with 1 at the top.
TEST_F(UiTest, ScrollViewDragsContentAndSpringsBackPastTheEdge) {
    // A 200 x 100 view over 300-high content, its top edge at the view's top.
    RectTransform& view = Box("View", Root(), {0, 0}, {200, 100});
    view.GetGameObject().AddComponent<Image>();
    RectTransform& content = Box("Content", view, {0, 0}, {200, 300});
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    // Box set a width of 200, which under anchors stretched across the view would be added to the
    // view's 200. Zero makes the content exactly as wide as the view.
    content.SetSizeDelta({0, 300});
    content.SetAnchoredPosition({0, 0});
    ScrollRect& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    std::vector<Vector2> values;
    scroll.OnValueChanged().Add([&](Vector2 v) { values.push_back(v); });
    EXPECT_NEAR(scroll.NormalizedPosition().y, 1.0f, 1e-4f);  // at the top

    // Scrolling up the content by 100 moves halfway.
    Pointer('d', 200, 150);
    Pointer('m', 200, 200);
    // This point is above the view, yet the drag goes on. The content ends 100 up, the full
    // distance from the press, so nothing is lost to the move that began the drag.
    Pointer('m', 200, 250);
    Pointer('u', 200, 250);
    scroll.SetVelocity(Vector2::zero);
    EXPECT_NEAR(content.AnchoredPosition().y, 100, 1e-3f);
    EXPECT_NEAR(scroll.NormalizedPosition().y, 0.5f, 1e-3f);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back().y, 0.5f, 1e-3f);

    // Pulled 80 below the top edge, the content lags behind the pointer...
    scroll.SetNormalizedPosition({0, 1});
    EXPECT_NEAR(content.AnchoredPosition().y, 0, 1e-3f);
    Pointer('d', 200, 150);
    Pointer('m', 200, 100);
    Pointer('m', 200, 70);
    const float pulled = content.AnchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -80);
    Pointer('u', 200, 70);
    // Clears the speed left by the drag, so that the steps below show the spring alone.
    scroll.SetVelocity(Vector2::zero);
    // ... and springs back to the edge once released, without overshooting.
    float previous = pulled;
    // One second of 60 equal steps. The content may only rise towards 0 and not pass it, and by
    // the end the speed must be exactly 0, not merely small.
    for (int frame = 0; frame < 60; ++frame) {
        scroll.Step(1.0f / 60.0f);
        const float y = content.AnchoredPosition().y;
        EXPECT_GE(y, previous - 1e-4f);
        EXPECT_LE(y, 1e-3f);
        previous = y;
    }
    EXPECT_NEAR(content.AnchoredPosition().y, 0, 0.5f);
    EXPECT_EQ(scroll.Velocity().y, 0.0f);
}

// The content is 2000 high and centred in a view of 100, which leaves 950 units each way. One step
// at a speed of 300 stays far from the edges, so the slowing comes from inertia and not from the
// spring.
TEST_F(UiTest, ScrollViewInertiaSlowsDown) {
    RectTransform& view = Box("View", Root(), {0, 0}, {200, 100});
    RectTransform& content = Box("Content", view, {0, 0}, {200, 2000});
    ScrollRect& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetVelocity({0, 300});
    scroll.Step(0.1f);
    const float first = content.AnchoredPosition().y;
    EXPECT_GT(first, 0);
    EXPECT_LT(scroll.Velocity().y, 300);
    // With inertia off the next step drops the remaining speed before it can move the content.
    scroll.SetInertia(false);
    scroll.Step(0.1f);
    EXPECT_EQ(scroll.Velocity().y, 0.0f);
    EXPECT_EQ(content.AnchoredPosition().y, first);
}

}  // namespace
}  // namespace engine::ui
