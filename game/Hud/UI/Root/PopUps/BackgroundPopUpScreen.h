#pragma once

#include <unordered_map>
#include <vector>
#include "engine/json/Fields.h"

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace game::UI::Root::PopUps {

// The base of stacked pop-ups. Every time its object is activated it raises OnScreenLoaded, then
// animates: the background fills in (0.3 s) and the content elements pop back to their resting
// scales one after another (0.2 s each, OutBack).
class BackgroundPopUpScreen : public Navigation::Stack::StackScreen {
    ENGINE_COMPONENT(BackgroundPopUpScreen)

public:
    static constexpr float BACKGROUND_FILL_SECONDS = 0.3f;
    static constexpr float CONTENT_POP_SECONDS = 0.2f;

    engine::Event<> OnScreenLoaded;

    void OnEnable() override;
    void OnDestroy() override;
    ENGINE_FIELDS(BackgroundPopUpScreen);

    // The appear animation; a subclass awaits it and adds its own work. Ends early (cancelled) when
    // the pop-up is destroyed.
    virtual engine::Task<void> AppearAnimation();

private:
    engine::Ref<engine::ui::Image> _backgroundImage;
    std::vector<engine::Ref<engine::Transform>> _screenContent;
    std::unordered_map<const engine::Transform*, engine::Vector3> _defaultScales;
    engine::Sequence _appearSequence;
};

}  // namespace game::UI::Root::PopUps
