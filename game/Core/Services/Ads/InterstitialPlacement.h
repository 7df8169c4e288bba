#pragma once

namespace game::Core::Services::Ads {

// The placements of interstitials, asked for by the cat interaction service around every interaction.
struct InterstitialPlacement {
    static constexpr const char* CAT_INTERACTION_START = "catInteractionStart";
    static constexpr const char* CAT_INTERACTION_END = "catInteractionEnd";
};

}  // namespace game::Core::Services::Ads
