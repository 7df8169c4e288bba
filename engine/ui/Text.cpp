/*
 * Turns a string and its settings into textured quads: the layout pass places the characters, then
 * each visible one is looked up in its font and added to the mesh. Measuring and drawing run the
 * same layout anew on each call, with nothing cached here, so they follow the latest setters at
 * the cost of a full pass.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Text::Text() {
    SetColor(Color(0.2f, 0.2f, 0.2f, 1.0f));
}

void Text::SetFont(std::shared_ptr<Font> regular, std::shared_ptr<Font> bold) {
    _settings.Regular = std::move(regular);
    _settings.Bold = std::move(bold);
}

TextLayoutResult Text::Layout() const {
    TextSettings settings = _settings;
    // The current colour lives in the base class, so it is put into a copy of the settings for
    // untagged text to follow SetColor.
    settings.Tint = GetColor();
    const RectTransform* rt = GetRectTransform();
    return TextLayout::Layout(_text, settings, rt ? rt->GetRect() : Rect());
}

float Text::PreferredWidth() const {
    TextSettings settings = _settings;
    // Without wrapping the width does not depend on the rect, so an empty one will do.
    settings.Wrap = false;
    return TextLayout::Layout(_text, settings, Rect()).Width;
}

float Text::PreferredHeight() const {
    return Layout().Height;
}

void Text::PopulateMesh(UiMesh& mesh) const {
    const TextLayoutResult layout = Layout();
    Font& regular = _settings.Regular ? *_settings.Regular : *Font::Default();
    Font& bold = _settings.Bold ? *_settings.Bold : *Font::DefaultBold();
    for (const PlacedGlyph& g : layout.Glyphs) {
        if (g.Codepoint == ' ')
            continue;
        // Fonts are asked for whole pixel sizes: 14.4 asks for 14, and the quad is then scaled by
        // 14.4 / 14.
        const int pixels = static_cast<int>(std::lround(g.Size));
        const Font::Quad quad = (g.Bold ? bold : regular).GetGlyph(g.Codepoint, pixels);
        if (!quad.Visible)
            continue;
        const float scale = g.Size / static_cast<float>(pixels);
        // Glyphs snap to whole pixels on the baseline for crisp edges.
        const float x = std::round(g.X + quad.Position.x * scale);
        const float y = std::round(g.Y + quad.Position.y * scale);
        mesh.AddQuad(Rect(x, y, quad.Position.width * scale, quad.Position.height * scale), quad.UV, g.Tint);
    }
}

// Regular and bold glyphs share one atlas, so a single mesh needs only one texture.
const Texture* Text::MainTexture() const {
    return Font::Atlas().get();
}

void Text::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_text));
    visitor(FieldName("_fontSize"), _settings.FontSize);
    visitor(FieldName("_alignment"), _settings.Alignment);
    visitor(FieldName("_wrap"), _settings.Wrap);
    visitor(FieldName("_richText"), _settings.RichText);
    visitor(FieldName("_lineSpacing"), _settings.LineSpacing);
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::Text);
