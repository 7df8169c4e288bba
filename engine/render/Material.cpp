/*
 * Keeps a material's named values in three maps, one per type, and answers a name that was not set
 * with a default. Reading inserts nothing, so HasProperty sees just what was set.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace engine {

Material::Material(std::string shader) : _shader(std::move(shader)) {}

float Material::GetFloat(std::string_view name) const {
    const auto it = _floats.find(name);
    if (it != _floats.end())
        return it->second;
    // The intensity multiplies the emission, so a default of 0 would switch off an emission colour
    // set alone.
    return name == "_Intensity" ? 1.0f : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    _floats.insert_or_assign(std::string(name), value);
}

Color Material::GetColor(std::string_view name) const {
    const auto it = _colors.find(name);
    if (it != _colors.end())
        return it->second;
    if (name == "_EmissionColor")
        return Color(0, 0, 0, 1);
    if (name == "_DirtColor")
        return Color(0.36f, 0.27f, 0.16f, 1);
    return Color(1, 1, 1, 1);
}

void Material::SetColor(std::string_view name, const Color& color) {
    _colors.insert_or_assign(std::string(name), color);
}

const std::shared_ptr<Texture>& Material::GetTexture(std::string_view name) const {
    // The result is a reference, so the null pointer must outlive the call.
    static const std::shared_ptr<Texture> none;
    const auto it = _textures.find(name);
    return it == _textures.end() ? none : it->second;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    _textures.insert_or_assign(std::string(name), std::move(texture));
}

bool Material::HasProperty(std::string_view name) const {
    // Defaults do not count: a new material has no "_Color" here although GetColor reads white.
    return _floats.contains(name) || _colors.contains(name) || _textures.contains(name);
}

}  // namespace engine
