/*
 * Loads TrueType files with stb_truetype, answers size-dependent metrics and rasterises glyphs on
 * demand. Metrics are kept in font units and scaled at each query. GetGlyph looks in the atlas
 * shared by all fonts, and on a miss reserves a cell, copies the bitmap in and remembers the quad.
 * When the atlas has no room it is wiped and filled anew, so quads must be asked for again rather
 * than kept. A font without valid data still gives estimated metrics but no visible glyphs.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {

namespace {

constexpr int ATLAS_SIZE = 1024;
// The empty texel between glyphs keeps filtering at an edge from picking up the neighbour.
constexpr int PADDING = 1;
// Larger requests are rasterised at this size: asking for 400 returns a quad measured for 256,
// which the caller has to scale up.
constexpr int MAX_PIXEL_SIZE = 256;

struct AtlasEntry {
    Font::Quad Quad;
};

// Shelf packing of glyph bitmaps; starts over when full (texts remake their glyphs every frame).
struct GlyphAtlas {
    std::shared_ptr<Texture2D> Texture =
        std::make_shared<Texture2D>(ATLAS_SIZE, ATLAS_SIZE, TextureFormat::Alpha8);
    // The key is font address, code point and pixel size, so one character at two sizes takes two
    // cells.
    std::map<std::tuple<const void*, int, int>, Font::Quad> Entries;
    int ShelfX = 0;
    int ShelfY = 0;
    int ShelfHeight = 0;

    GlyphAtlas() {
        Texture->SetName("Glyph atlas");
        Texture->SetWrapMode(TextureWrapMode::Clamp);
    }

    // Wipes cells and entries together; quads handed out earlier no longer match the texture
    // afterwards.
    void Reset() {
        Entries.clear();
        std::fill(Texture->RawData().begin(), Texture->RawData().end(), 0);
        ShelfX = ShelfY = ShelfHeight = 0;
        Texture->Apply();
    }

    // Room for w x h, or false.
    bool Place(int w, int h, int& x, int& y) {
        if (w + PADDING > ATLAS_SIZE || h + PADDING > ATLAS_SIZE)
            return false;
        // Opens a new shelf below the tallest glyph of the current one: after glyphs 20 and 30
        // high on the first shelf, the next starts at 0 + 30 + 1 = 31.
        if (ShelfX + w + PADDING > ATLAS_SIZE) {
            ShelfY += ShelfHeight + PADDING;
            ShelfX = 0;
            ShelfHeight = 0;
        }
        if (ShelfY + h + PADDING > ATLAS_SIZE)
            return false;
        x = ShelfX;
        y = ShelfY;
        ShelfX += w + PADDING;
        ShelfHeight = std::max(ShelfHeight, h);
        return true;
    }
};

GlyphAtlas& Glyphs() {
    static GlyphAtlas atlas;
    return atlas;
}

}  // namespace

struct Font::Impl {
    // Info points into these bytes, so they must stay unchanged for as long as Info is used.
    std::vector<unsigned char> Data;
    stbtt_fontinfo Info{};
    bool Valid = false;
    int Ascent = 0;
    int Descent = 0;
    int LineGap = 0;
    float EmScale = 0;  // font units -> pixels at size 1
    // Advances in font units for the first code points.
    std::array<int, 256> AsciiAdvance{};
    // Filled on first use by the const AdvanceUnits, hence mutable: even a metrics query can write
    // here.
    mutable std::map<int, int> OtherAdvance;

    int AdvanceUnits(int codepoint) const {
        if (codepoint >= 0 && codepoint < 256)
            return AsciiAdvance[static_cast<size_t>(codepoint)];
        const auto it = OtherAdvance.find(codepoint);
        if (it != OtherAdvance.end())
            return it->second;
        int advance = 0;
        int lsb = 0;
        stbtt_GetCodepointHMetrics(&Info, codepoint, &advance, &lsb);
        OtherAdvance.emplace(codepoint, advance);
        return advance;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->Data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (impl->Data.empty())
        return nullptr;
    // Index 0 picks the first face when the file is a collection; a negative offset means the data
    // is no font.
    const int offset = stbtt_GetFontOffsetForIndex(impl->Data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&impl->Info, impl->Data.data(), offset) == 0)
        return nullptr;
    impl->Valid = true;
    stbtt_GetFontVMetrics(&impl->Info, &impl->Ascent, &impl->Descent, &impl->LineGap);
    impl->EmScale = stbtt_ScaleForMappingEmToPixels(&impl->Info, 1.0f);
    for (int c = 0; c < 256; ++c) {
        int advance = 0;
        int lsb = 0;
        stbtt_GetCodepointHMetrics(&impl->Info, c, &advance, &lsb);
        impl->AsciiAdvance[static_cast<size_t>(c)] = advance;
    }
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

namespace {

std::shared_ptr<Font> LoadOrFallback(const char* path, std::shared_ptr<Font> (*fallback)()) {
    auto font = Font::Load(path);
    if (!font) {
        Log::Error("Font {0} not found: texts show no glyphs", std::string(path));
        return fallback();
    }
    return font;
}

}  // namespace

const std::shared_ptr<Font>& Font::Default() {
    // The static makes the load happen once, on first use. The lambda stands inside a member
    // function because the constructor and Impl are private.
    static const std::shared_ptr<Font> font = LoadOrFallback(
        DEFAULT_PATH, [] { return std::shared_ptr<Font>(new Font(std::make_unique<Impl>())); });
    return font;
}

const std::shared_ptr<Font>& Font::DefaultBold() {
    static const std::shared_ptr<Font> font = [] {
        auto bold = Font::Load(DEFAULT_BOLD_PATH);
        // A missing bold file falls back to the regular face without an error of its own.
        return bold ? bold : Default();
    }();
    return font;
}

float Font::Advance(int codepoint, float size) const {
    if (!_impl->Valid)
        return size * 0.5f;
    // With 2048 units per em, an advance of 1024 at size 32 gives 1024 / 2048 * 32 = 16 pixels.
    return static_cast<float>(_impl->AdvanceUnits(codepoint)) * _impl->EmScale * size;
}

float Font::Ascent(float size) const {
    return _impl->Valid ? static_cast<float>(_impl->Ascent) * _impl->EmScale * size : size * 0.8f;
}

float Font::Descent(float size) const {
    return _impl->Valid ? static_cast<float>(_impl->Descent) * _impl->EmScale * size : size * -0.2f;
}

float Font::LineHeight(float size) const {
    if (!_impl->Valid)
        return size * 1.2f;
    // Descent is negative, so subtracting it adds the depth below the baseline: 1900 - (-500) + 0
    // is 2400 units.
    return static_cast<float>(_impl->Ascent - _impl->Descent + _impl->LineGap) * _impl->EmScale * size;
}

Font::Quad Font::GetGlyph(int codepoint, int pixelSize) {
    if (!_impl->Valid || pixelSize <= 0)
        return Quad{};
    pixelSize = std::min(pixelSize, MAX_PIXEL_SIZE);
    GlyphAtlas& atlas = Glyphs();
    const auto key = std::make_tuple(static_cast<const void*>(this), codepoint, pixelSize);
    if (const auto it = atlas.Entries.find(key); it != atlas.Entries.end())
        return it->second;

    const float scale = _impl->EmScale * static_cast<float>(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&_impl->Info, codepoint, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    Quad quad;
    // Characters without ink, such as a space, are cached as invisible quads so that their box is
    // not computed again.
    if (w <= 0 || h <= 0) {
        atlas.Entries.emplace(key, quad);
        return quad;
    }
    int ax = 0, ay = 0;
    if (!atlas.Place(w, h, ax, ay)) {
        // The atlas is full: empty it and try once more. A second failure means the glyph is too
        // big even for an empty atlas, and an invisible quad is returned uncached.
        atlas.Reset();
        if (!atlas.Place(w, h, ax, ay))
            return quad;
    }
    // stb writes rows top-down; the atlas rows go bottom-up, so flip while copying.
    std::vector<unsigned char> bitmap(static_cast<size_t>(w) * static_cast<size_t>(h));
    stbtt_MakeCodepointBitmap(&_impl->Info, bitmap.data(), w, h, w, scale, scale, codepoint);
    auto& data = atlas.Texture->RawData();
    for (int row = 0; row < h; ++row) {
        // For h = 10 and ay = 31, bitmap row 0 goes to atlas row 40 and row 9 to row 31.
        const int targetRow = ay + (h - 1 - row);
        std::copy_n(&bitmap[static_cast<size_t>(row * w)], w,
                    &data[static_cast<size_t>(targetRow) * ATLAS_SIZE + static_cast<size_t>(ax)]);
    }
    atlas.Texture->Apply();
    const float inv = 1.0f / ATLAS_SIZE;
    // stb's y axis points down and the quad's points up, so the bottom edge is -y1. A box from y0
    // = -12 to y1 = 3 becomes y = -3 with height 15.
    quad.Position =
        Rect(static_cast<float>(x0), static_cast<float>(-y1), static_cast<float>(w), static_cast<float>(h));
    quad.UV = Rect(ax * inv, ay * inv, w * inv, h * inv);
    quad.Visible = true;
    atlas.Entries.emplace(key, quad);
    return quad;
}

// Reset clears this texture in place and never replaces it, so a held pointer stays current.
const std::shared_ptr<Texture2D>& Font::Atlas() {
    return Glyphs().Texture;
}

}  // namespace engine::ui
