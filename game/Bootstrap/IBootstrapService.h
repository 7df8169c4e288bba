#pragma once

namespace game::Bootstrap {

// The start-up service.
class IBootstrapService {
public:
    virtual ~IBootstrapService() = default;
    // Ends the start-up chain where it stands: the step it waits for is given up at once (the step's own
    // work is not stopped) and no further step runs. Idempotent. The chain also stops so when the
    // application quits and when its container is disposed.
    virtual void Stop() = 0;
};

}  // namespace game::Bootstrap
