/*
 * Keeps one process-wide set of screen metrics that the getters copy out and the setters
 * overwrite; SetSize discards the safe area, so SetSafeArea has to come after it.
 */
#include "engine/core/Screen.h"

namespace engine {

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;
    Rect safeArea{0, 0, 1080, 1920};
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};
// Built on the first call, so static initialisers in other files already see the defaults.
ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::Width() noexcept {
    return State().width;
}
int Screen::Height() noexcept {
    return State().height;
}
float Screen::Dpi() noexcept {
    return State().dpi;
}
Rect Screen::SafeArea() noexcept {
    return State().safeArea;
}
ScreenOrientation Screen::Orientation() noexcept {
    return State().orientation;
}

void Screen::SetSize(int width, int height) noexcept {
    ScreenState& s = State();
    s.width = width < 0 ? 0 : width;
    s.height = height < 0 ? 0 : height;
    s.safeArea = Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
}
// Zero, negative and NaN values keep the previous density, so ScaledDensity stays above 0.
void Screen::SetDpi(float dpi) noexcept {
    State().dpi = dpi > 0 ? dpi : State().dpi;
}
void Screen::SetSafeArea(const Rect& area) noexcept {
    State().safeArea = area;
}
void Screen::SetOrientation(ScreenOrientation orientation) noexcept {
    State().orientation = orientation;
}

}  // namespace engine
