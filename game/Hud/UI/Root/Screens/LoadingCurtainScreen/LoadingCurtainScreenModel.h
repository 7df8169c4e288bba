#pragma once

namespace game::UI::Root::Screens {

// The loading curtain's timing shared with its controller.
struct LoadingCurtainScreenModel {
    // The curtain's fade-in.
    static constexpr float FADE_DURATION = 0.25f;
};

}  // namespace game::UI::Root::Screens
