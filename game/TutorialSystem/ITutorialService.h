#pragma once

namespace game::TutorialSystem {

// The tutorial's progress.
class ITutorialService {
public:
    virtual ~ITutorialService() = default;
    // Reads the saved steps and the tutorial's remote values; the last step of start-up.
    virtual void Bootstrap() = 0;
};

}  // namespace game::TutorialSystem
