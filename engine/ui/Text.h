#pragma once

#include <memory>
#include <string>
#include "engine/json/Fields.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Font;

// A text drawn in the rect (see TextLayout for wrapping and rich text).
class Text : public Graphic {
public:
    ENGINE_COMPONENT(Text)

    ENGINE_FIELDS(Text);

    Text();

    const std::string& GetText() const noexcept { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const noexcept { return _settings.FontSize; }
    void SetFontSize(float size) noexcept { _settings.FontSize = size > 0 ? size : 1; }
    TextAnchor Alignment() const noexcept { return _settings.Alignment; }
    void SetAlignment(TextAnchor anchor) noexcept { _settings.Alignment = anchor; }
    bool Wrap() const noexcept { return _settings.Wrap; }
    void SetWrap(bool wrap) noexcept { _settings.Wrap = wrap; }
    bool SupportRichText() const noexcept { return _settings.RichText; }
    void SetSupportRichText(bool value) noexcept { _settings.RichText = value; }
    float LineSpacing() const noexcept { return _settings.LineSpacing; }
    void SetLineSpacing(float spacing) noexcept { _settings.LineSpacing = spacing; }
    void SetFont(std::shared_ptr<Font> regular, std::shared_ptr<Font> bold = nullptr);

    // The width of the text on one line per "\n" (no wrapping), and its height wrapped at the rect's width.
    float PreferredWidth() const;
    float PreferredHeight() const;

    // The layout in the current rect.
    TextLayoutResult Layout() const;

    void PopulateMesh(UiMesh& mesh) const override;
    const Texture* MainTexture() const override;

private:
    std::string _text;
    TextSettings _settings;
};

}  // namespace engine::ui
