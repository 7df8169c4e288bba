#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/BlendMode.h"

namespace engine {

class Texture;

// Shader choice and properties of a surface. Shared through std::shared_ptr: changing a shared material
// changes every renderer that uses it (Renderer::GetMaterial() gives a renderer its own copy).
//
// Shaders: "Standard" (lit by the directional light and the ambient light), "Unlit", "Additive" (unlit,
// added to what is behind: glows, sparks), and "Dirt" (lit,
// blends _DirtColor over the surface by _DirtMaskFrom * _DirtIntensityFrom + _DirtMaskTo *
// _DirtIntensityTo, the masks' red channel). Named properties the shaders read: _Color, _EmissionColor,
// _MainTex (with its scale and offset), _Cutoff-free alpha blending when _Color's alpha is below 1,
// _DirtColor, _DirtMaskFrom, _DirtMaskTo, _DirtIntensityFrom, _DirtIntensityTo, _Intensity (multiplies the
// emission), _Edge (unused by the built-in shaders; kept for tweens).
class Material {
public:
    explicit Material(std::string shader = "Standard");
    Material(const Material& other) = default;
    Material& operator=(const Material&) = default;

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Shader() const noexcept { return _shader; }
    void SetShader(std::string shader) { _shader = std::move(shader); }

    // _Color.
    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(const Color& color) { SetColor("_Color", color); }
    const std::shared_ptr<Texture>& MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    const Vector2& MainTextureScale() const noexcept { return _mainScale; }
    void SetMainTextureScale(const Vector2& scale) noexcept { _mainScale = scale; }
    const Vector2& MainTextureOffset() const noexcept { return _mainOffset; }
    void SetMainTextureOffset(const Vector2& offset) noexcept { _mainOffset = offset; }

    // Unset floats read 0, except _Intensity (1); unset colours read white, except _EmissionColor
    // (black) and _DirtColor (a brown); unset textures read null.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& color);
    const std::shared_ptr<Texture>& GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    bool HasProperty(std::string_view name) const;

    // Drawn after the opaque objects, back to front, blended.
    bool IsTransparent() const { return GetColor().a < 1.0f || _shader == "Additive"; }
    BlendMode Blend() const { return _shader == "Additive" ? BlendMode::Additive : BlendMode::Alpha; }

private:
    std::string _name;
    std::string _shader;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
    Vector2 _mainScale = Vector2::one;
    Vector2 _mainOffset = Vector2::zero;
};

}  // namespace engine
