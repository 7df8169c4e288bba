#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers (bit i = layer i, 0-31), and the process-wide layer names.
// Built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; the project
// names the others with SetLayerName (8-31 by convention).
class LayerMask {
public:
    static constexpr int LayerCount = 32;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t value) : _value(value) {}
    constexpr std::uint32_t Value() const noexcept { return _value; }
    constexpr bool Contains(int layer) const noexcept {
        return layer >= 0 && layer < LayerCount && (_value & (1u << layer)) != 0;
    }
    static constexpr LayerMask FromLayer(int layer) noexcept {
        return LayerMask(layer >= 0 && layer < LayerCount ? (1u << layer) : 0u);
    }
    static constexpr LayerMask Everything() noexcept { return LayerMask(0xFFFFFFFFu); }

    // Mask of the named layers; unknown names are ignored.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // Layer index of a name, -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // Name of a layer, "" when unnamed or out of range.
    static std::string LayerToName(int layer);
    // Names a layer (out-of-range indices are ignored); an empty name clears it.
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names only.
    static void ResetLayerNames();

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) noexcept {
        return LayerMask(a._value | b._value);
    }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) noexcept {
        return LayerMask(a._value & b._value);
    }
    friend constexpr LayerMask operator~(LayerMask a) noexcept { return LayerMask(~a._value); }
    friend constexpr bool operator==(LayerMask a, LayerMask b) noexcept = default;

private:
    std::uint32_t _value = 0;
};

}  // namespace engine
