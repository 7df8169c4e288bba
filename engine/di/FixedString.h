#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// A string usable as a template argument: `engine::Id<Camera, "UICamera">`.
template <std::size_t N>
struct FixedString {
    char value[N]{};

    constexpr FixedString(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            value[i] = text[i];
        }
    }

    constexpr std::string_view View() const { return std::string_view(value, N - 1); }
    constexpr operator std::string_view() const { return View(); }
};

}  // namespace engine
