#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

class Font;

// How a text is set.
struct TextSettings {
    std::shared_ptr<Font> Regular;
    std::shared_ptr<Font> Bold;
    float FontSize = 14.0f;
    Color Tint{0.2f, 0.2f, 0.2f, 1.0f};
    TextAnchor Alignment = TextAnchor::UpperLeft;
    // Breaks lines at spaces (or inside a word longer than a line) to fit the width.
    bool Wrap = true;
    // <b>..</b>, <i>..</i> (shown upright), <color=#RRGGBB[AA] or a name>..</color>, <size=N>..</size>.
    bool RichText = true;
    float LineSpacing = 1.0f;
};

// One character placed: its pen position on the baseline, in the rect's space.
struct PlacedGlyph {
    int Codepoint = 0;
    float X = 0;
    float Y = 0;
    float Size = 0;
    bool Bold = false;
    Color Tint;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> Glyphs;
    int LineCount = 0;
    // The widest line and the height of all lines.
    float Width = 0;
    float Height = 0;
};

// Lays text out in a rect (UTF-8; "\n" breaks lines). Tags that do not parse are shown as text.
class TextLayout {
public:
    static TextLayoutResult Layout(std::string_view text, const TextSettings& settings, const Rect& rect);
};

}  // namespace engine::ui
