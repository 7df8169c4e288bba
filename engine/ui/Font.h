#pragma once

#include <filesystem>
#include <memory>

#include "engine/math/Rect.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

// A TrueType font (sizes in pixels per em). Glyphs are rasterised on demand into one shared atlas.
class Font {
public:
    static constexpr const char* DEFAULT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* DEFAULT_BOLD_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Nullptr when the file cannot be read or is no font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);
    // DejaVu Sans (and its bold face). When the file is missing, a font without glyphs whose
    // characters are half an em wide (an error is logged once).
    static const std::shared_ptr<Font>& Default();
    static const std::shared_ptr<Font>& DefaultBold();

    float Advance(int codepoint, float size) const;
    // Above the baseline (positive), below it (negative), and the distance between baselines.
    float Ascent(float size) const;
    float Descent(float size) const;
    float LineHeight(float size) const;

    // A glyph's box relative to the pen on the baseline, and where it is in the atlas.
    struct Quad {
        Rect Position;
        Rect UV;
        bool Visible = false;
    };
    Quad GetGlyph(int codepoint, int pixelSize);

    // The atlas the glyphs are in (Alpha8).
    static const std::shared_ptr<Texture2D>& Atlas();

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine::ui
