/*
 * Lays text out in two passes. The first decodes UTF-8, applies tags through colour and size
 * stacks and a bold counter, and collects characters into lines, wrapping as it goes. The second
 * runs once the line widths and the total height are known, so it can align the block in the rect
 * and give each glyph its final position. Y grows upwards, so lines are placed from the top by
 * subtracting heights.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/ui/Font.h"

namespace engine::ui {

namespace {

// The look in force when a character is read; each item holds its own copy, so later tags do not
// alter it.
struct Style {
    float Size;
    bool Bold;
    Color Tint;
};

// X counts from the start of the line, so a word can be moved and a line aligned without knowing
// the rect.
struct Item {
    int Codepoint;
    float Advance;
    Style Look;
    float X = 0;
};

struct Line {
    std::vector<Item> Items;
    float Width = 0;  // without trailing spaces
    float Size = 0;   // the largest size on the line
};

// Reads the code point at i, which must be below s.size(), and moves i past it. A bad lead byte, a
// cut-off sequence or a wrong continuation byte gives U+FFFD and moves i by one, so the caller's
// loop still advances.
int DecodeUtf8(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload. For E2 82 AC the length is 3 and the mask 0x0F, so
    // cp goes from 0x2 to 0x82 to 0x20AC.
    int cp = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((n & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    i += static_cast<size_t>(length);
    return cp;
}

// Names match in exact case. An empty result makes the caller show the whole tag as text.
std::optional<Color> NamedOrHex(std::string_view v) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'') && v.size() >= 2)
        v = v.substr(1, v.size() - 2);
    struct Named {
        std::string_view Name;
        Color Value;
    };
    static const Named names[] = {{"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
                                  {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},
                                  {"blue", {0, 0, 1, 1}},       {"yellow", {1, 1, 0, 1}},
                                  {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                  {"lime", {0, 1, 0, 1}},       {"cyan", {0, 1, 1, 1}}};
    for (const Named& n : names) {
        if (n.Name == v)
            return n.Value;
    }
    if (!v.empty() && v.front() == '#')
        return Color::FromHex(v);
    return std::nullopt;
}

}  // namespace

TextLayoutResult TextLayout::Layout(std::string_view text, const TextSettings& settings, const Rect& rect) {
    const std::shared_ptr<Font>& regular = settings.Regular ? settings.Regular : Font::Default();
    const std::shared_ptr<Font>& bold = settings.Bold ? settings.Bold : Font::DefaultBold();
    // Zero stands for no wrapping, so a rect without width turns it off too.
    const float wrapWidth = settings.Wrap ? rect.width : 0.0f;

    std::vector<Style> sizes{{settings.FontSize, false, settings.Tint}};
    // The first entry of both stacks is never popped, so back() stays valid after stray closing
    // tags.
    std::vector<Color> colors{settings.Tint};
    std::vector<float> sizeStack{settings.FontSize};
    // A count rather than a flag: in <b>a<b>b</b>c</b> the c is still bold.
    int boldDepth = 0;

    std::vector<Line> lines(1);
    lines.back().Size = settings.FontSize;
    float penX = 0;
    // Index in the current line just after the last space, or 0 when there is none.
    size_t breakAt = 0;

    auto newLine = [&]() {
        lines.emplace_back();
        // Starting from the size in force gives an empty line a height.
        lines.back().Size = sizeStack.back();
        penX = 0;
        breakAt = 0;
    };
    // The width ends at the last character that is not a space, so trailing spaces do not shift
    // centred or right-aligned lines.
    auto measure = [](Line& line) {
        float width = 0;
        for (const Item& item : line.Items) {
            if (item.Codepoint != ' ')
                width = item.X + item.Advance;
        }
        line.Width = width;
    };

    size_t i = 0;
    while (i < text.size()) {
        if (settings.RichText && text[i] == '<') {
            // A '<' without a later '>' or with an unknown tag falls through and is laid out as an
            // ordinary character.
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") {
                    ++boldDepth;
                } else if (tag == "/b") {
                    boldDepth = std::max(0, boldDepth - 1);
                } else if (tag == "i" || tag == "/i") {
                } else if (tag == "/color") {
                    if (colors.size() > 1)
                        colors.pop_back();
                } else if (tag == "/size") {
                    if (sizeStack.size() > 1)
                        sizeStack.pop_back();
                } else if (tag.starts_with("color=")) {
                    const auto c = NamedOrHex(tag.substr(6));
                    if (c) {
                        colors.push_back(*c);
                    } else {
                        known = false;
                    }
                } else if (tag.starts_with("size=")) {
                    float size = 0;
                    const std::string_view value = tag.substr(5);
                    const auto result = std::from_chars(value.data(), value.data() + value.size(), size);
                    // The whole value must be a number: "20px" parses as 20 but leaves ptr at the
                    // p, so the tag is shown as text.
                    if (result.ec == std::errc() && result.ptr == value.data() + value.size() && size > 0) {
                        sizeStack.push_back(size);
                    } else {
                        known = false;
                    }
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        const int cp = DecodeUtf8(text, i);
        if (cp == '\r')
            continue;
        if (cp == '\n') {
            measure(lines.back());
            newLine();
            continue;
        }
        const Style look{sizeStack.back(), boldDepth > 0, colors.back()};
        const Font& font = look.Bold ? *bold : *regular;
        const float advance = font.Advance(cp, look.Size);
        Line* line = &lines.back();
        // Spaces do not start a wrap, and an empty line takes a character of any width, so a rect
        // narrower than one glyph gets one per line instead of endless empty lines.
        if (wrapWidth > 0 && cp != ' ' && penX + advance > wrapWidth + 0.01f && !line->Items.empty()) {
            // With a width of 50 and advances of 10, "ab cde" overflows at e: breakAt is 3 of 5
            // items, so c and d move to 0 and 10 on the new line and e follows at 20.
            if (breakAt > 0 && breakAt < line->Items.size()) {
                // Move the word after the last space to a new line.
                std::vector<Item> word(line->Items.begin() + static_cast<long>(breakAt), line->Items.end());
                line->Items.resize(breakAt);
                measure(*line);
                newLine();
                line = &lines.back();
                for (Item& item : word) {
                    item.X = penX;
                    penX += item.Advance;
                    line->Size = std::max(line->Size, item.Look.Size);
                    line->Items.push_back(item);
                }
            } else if (breakAt != line->Items.size()) {
                // breakAt is 0 here: the line has no space, so the long word is split before this
                // character.
                measure(*line);
                newLine();
                line = &lines.back();
            } else {
                // Only spaces would be carried over: start the new line with this character.
                measure(*line);
                newLine();
                line = &lines.back();
            }
        }
        if (cp == ' ' && line->Items.empty() && lines.size() > 1 && wrapWidth > 0) {
            continue;  // a wrapped line does not start with a space
        }
        line->Items.push_back(Item{cp, advance, look, penX});
        line->Size = std::max(line->Size, look.Size);
        penX += advance;
        if (cp == ' ')
            breakAt = line->Items.size();
    }
    measure(lines.back());

    TextLayoutResult result;
    result.LineCount = static_cast<int>(lines.size());
    float total = 0;
    for (const Line& line : lines) {
        // Heights come from the regular font for bold text too, so bold does not change the line
        // spacing.
        total += regular->LineHeight(line.Size) * settings.LineSpacing;
        result.Width = std::max(result.Width, line.Width);
    }
    result.Height = total;

    // MiddleRight is 5, so its column is 5 % 3 = 2 and its row is 5 / 3 = 1.
    const int column = static_cast<int>(settings.Alignment) % 3;
    const int row = static_cast<int>(settings.Alignment) / 3;
    float top = rect.YMax();
    // top is the upper edge of the text block: a rect from 0 to 100 with 40 of text gives 70,
    // leaving 30 above and below.
    if (row == 1)
        top = rect.y + (rect.height + total) * 0.5f;
    if (row == 2)
        top = rect.YMin() + total;
    float y = top;
    for (const Line& line : lines) {
        const float ascent = regular->Ascent(line.Size);
        const float height = regular->LineHeight(line.Size) * settings.LineSpacing;
        const float baseline = y - ascent;
        float x = rect.x;
        if (column == 1)
            x = rect.x + (rect.width - line.Width) * 0.5f;
        if (column == 2)
            x = rect.XMax() - line.Width;
        for (const Item& item : line.Items) {
            result.Glyphs.push_back(PlacedGlyph{item.Codepoint, x + item.X, baseline, item.Look.Size,
                                                item.Look.Bold, item.Look.Tint});
        }
        y -= height;
    }
    return result;
}

}  // namespace engine::ui
