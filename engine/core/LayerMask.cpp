/*
 * Maps layer names to indices and bit masks over one process-wide table of 32 names. Lookups scan
 * the table, and renaming or resetting changes what later lookups return; masks already built keep
 * their bits.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace engine {

namespace {
// Slots not assigned here, such as 3, stay empty, which means unnamed.
std::array<std::string, LayerMask::LayerCount> BuiltIns() {
    std::array<std::string, LayerMask::LayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
std::array<std::string, LayerMask::LayerCount>& Names() {
    static std::array<std::string, LayerMask::LayerCount> names = BuiltIns();
    return names;
}
}  // namespace

// GetMask({"Default", "UI"}) sets bits 0 and 5, giving 1 | 32 = 33.
LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t value = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0)
            value |= 1u << layer;
    }
    return LayerMask(value);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed slot. If two layers share a
    // name, the lower index wins.
    if (name.empty())
        return -1;
    const auto& names = Names();
    for (int i = 0; i < LayerCount; ++i) {
        if (names[static_cast<std::size_t>(i)] == name)
            return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount)
        return {};
    return Names()[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= LayerCount)
        return;
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() {
    Names() = BuiltIns();
}

}  // namespace engine
