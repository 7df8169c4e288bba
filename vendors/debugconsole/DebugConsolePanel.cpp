/*
 * Builds the whole window in the constructor: a header with a close button, and below it a
 * scrolling list with a title for each category and a row for each option. Controls remember
 * category, name and kind instead of an option pointer, and send edits through the console. The
 * console then calls Refresh, which reads the values again into the labels. The callbacks hold the
 * console by reference, so it must outlive the panel.
 */
#include "vendors/debugconsole/DebugConsolePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "vendors/debugconsole/DebugConsole.h"
#include "vendors/overlay/OverlayPanel.h"

namespace vendors::debugconsole {

using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using overlay::OverlayPanel;

namespace {

constexpr float HEADER_HEIGHT = 110;
constexpr float CATEGORY_HEIGHT = 70;
constexpr float ROW_HEIGHT = 84;
// Added below category titles and option rows alike: a title takes 70 + 8 = 78 of the list's
// height, an option 84 + 8 = 92.
constexpr float ROW_GAP = 8;
constexpr float FONT_SIZE = 36;
constexpr engine::Color WHITE{1, 1, 1, 1};
constexpr engine::Color BUTTON{0.28f, 0.34f, 0.45f, 1};

// Searches the console's current list at each call, so the result is null once the option's
// container has been removed.
const DebugOption* Lookup(const DebugConsole& console, const std::string& category, const std::string& name,
                          OptionKind kind) {
    for (const DebugOption* o : console.Options(category)) {
        if (o->Name == name && o->Kind == kind) {
            return o;
        }
    }
    return nullptr;
}

}  // namespace

DebugConsolePanel::DebugConsolePanel(DebugConsole& console)
    : _panel(
          std::make_unique<OverlayPanel>("DebugConsolePanel", SORTING_ORDER, engine::Vector2(1080, 1920))) {
    auto& window = OverlayPanel::Box("Window", _panel->RootRect(), {0, 0}, {1, 1}, {30, 60}, {-30, -60});
    OverlayPanel::AddImage(window, engine::Color(0.1f, 0.11f, 0.13f, 0.96f));
    auto& header = OverlayPanel::Box("Header", window, {0, 1}, {1, 1}, {0, -HEADER_HEIGHT}, {0, 0});
    OverlayPanel::AddImage(header, engine::Color(0.18f, 0.2f, 0.25f, 1));
    OverlayPanel::AddText(OverlayPanel::Box("Title", header, {0, 0}, {1, 1}, {30, 0}, {-130, 0}),
                          "Debug console", 48, WHITE, TextAnchor::MiddleLeft);
    _panel->AddButton(
        OverlayPanel::Box("DebugConsoleCloseButton", header, {1, 0.5f}, {1, 0.5f}, {-110, -45}, {-20, 45}),
        "X", 52, engine::Color(0.45f, 0.2f, 0.2f, 1), WHITE, [&console] { console.Close(); });

    // The list scrolls vertically inside the viewport; the content grows downwards from its top.
    auto& viewport =
        OverlayPanel::Box("Viewport", window, {0, 0}, {1, 1}, {20, 20}, {-20, -HEADER_HEIGHT - 10});
    // Fully transparent, so the window's background shows through. The viewport's top inset is
    // 120: 110 for the header and a gap of 10.
    OverlayPanel::AddImage(viewport, engine::Color(0, 0, 0, 0));
    viewport.GetGameObject().AddComponent<engine::ui::RectMask2D>();
    auto& content = OverlayPanel::Box("Content", viewport, {0, 1}, {1, 1}, {0, 0}, {0, 0});
    // With the pivot on the top edge, the height set at the end extends the content downwards and
    // leaves the top, where the rows are anchored, in place.
    content.SetPivot({0.5f, 1});
    auto& scroll = viewport.GetGameObject().AddComponent<engine::ui::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ui::ScrollMovementType::Clamped);
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);

    // Top edge of the next row, zero or below. The first title spans -70 to 0 and leaves y at -78;
    // an option after it spans -162 to -78 and leaves y at -170.
    float y = 0;
    auto row = [&](const std::string& name, float height) -> RectTransform& {
        RectTransform& r = OverlayPanel::Box(name, content, {0, 1}, {1, 1}, {0, y - height}, {0, y});
        y -= height + ROW_GAP;
        return r;
    };
    for (const std::string& category : console.Categories()) {
        auto& title = OverlayPanel::AddText(row("Category " + category, CATEGORY_HEIGHT), category, 40,
                                            engine::Color(0.55f, 0.78f, 1, 1), TextAnchor::LowerLeft);
        title.SetFont(engine::ui::Font::DefaultBold());
        for (const DebugOption* option : console.Options(category)) {
            // Copies for the callbacks to capture, as they run long after this loop and must not
            // depend on the option pointer.
            const std::string path = category + "/" + option->Name;
            const std::string name = option->Name;
            const OptionKind kind = option->Kind;
            RectTransform& line = row("DebugOption " + path, ROW_HEIGHT);
            if (kind == OptionKind::Button) {
                _panel->AddButton(line, name, FONT_SIZE, BUTTON, WHITE,
                                  [&console, category, name] { console.Press(category, name); });
                // A button has no value to show, so it gets no entry in _values.
                continue;
            }
            OverlayPanel::AddText(OverlayPanel::Box("Name", line, {0, 0}, {0.5f, 1}, {10, 0}, {0, 0}), name,
                                  FONT_SIZE, WHITE, TextAnchor::MiddleLeft);
            // Shared by the controls and the label of this row. It captures by value, apart from
            // the console, because it is used after the constructor has ended.
            auto find = [&console, category, name, kind] { return Lookup(console, category, name, kind); };
            engine::ui::Text* value = nullptr;
            if (kind == OptionKind::Bool) {
                auto& toggle = OverlayPanel::Box("Toggle", line, {0.55f, 0}, {1, 1});
                _panel->AddButton(toggle, "", FONT_SIZE, BUTTON, WHITE, [&console, category, name, find] {
                    const DebugOption* o = find();
                    // The value is read at the click, not remembered from the last refresh, so the
                    // toggle inverts the present state even if the game changed it meanwhile.
                    if (o && o->GetBool) {
                        console.SetBool(category, name, !o->GetBool());
                    }
                });
                // The button's own text stays empty; this separate label over it shows the state,
                // so Refresh can treat it like the other values.
                value = &OverlayPanel::AddText(OverlayPanel::Fill("Value", toggle), "", FONT_SIZE, WHITE);
            } else if (kind == OptionKind::Int) {
                // Makes the click handler for one direction, with its own copy of the step: from
                // 5, "-" asks for 4 and "+" for 6. No range is applied here.
                auto step = [&console, category, name, find](int by) {
                    return [&console, category, name, find, by] {
                        const DebugOption* o = find();
                        if (o && o->GetInt) {
                            console.SetInt(category, name, o->GetInt() + by);
                        }
                    };
                };
                _panel->AddButton(OverlayPanel::Box("Decrease", line, {0.55f, 0}, {0.65f, 1}), "-", 44,
                                  BUTTON, WHITE, step(-1));
                _panel->AddButton(OverlayPanel::Box("Increase", line, {0.9f, 0}, {1, 1}), "+", 44, BUTTON,
                                  WHITE, step(1));
                value = &OverlayPanel::AddText(OverlayPanel::Box("Value", line, {0.65f, 0}, {0.9f, 1}), "",
                                               FONT_SIZE, WHITE);
            } else {
                // Text options get a label without a control, so the panel shows them but can't
                // edit them.
                value = &OverlayPanel::AddText(OverlayPanel::Box("Value", line, {0.55f, 0}, {1, 1}), "",
                                               FONT_SIZE, engine::Color(0.85f, 0.85f, 0.6f, 1),
                                               TextAnchor::MiddleLeft);
            }
            // An option that is gone reads as empty text, so its label doesn't keep an old value.
            auto read = [find] {
                const DebugOption* o = find();
                return o ? o->ValueText() : std::string();
            };
            _values.push_back({value, read});
        }
    }
    // At least as tall as the view: the scroll view would drop a shorter list to its bottom.
    content.SetSizeDelta({0, std::max(-y, viewport.GetRect().height)});
    // The value labels were created empty; this fills them for the first time.
    Refresh();
}

// Defaulted here, where OverlayPanel is a complete type, as destroying _panel requires.
DebugConsolePanel::~DebugConsolePanel() = default;

void DebugConsolePanel::Refresh() {
    for (const ValueLabel& v : _values) {
        // A label that no longer resolves is skipped, and its value is not read.
        if (engine::ui::Text* label = v.Label.Get()) {
            label->SetText(v.Read());
        }
    }
}

}  // namespace vendors::debugconsole
