#pragma once

namespace game::Bootstrap {

// The start-up service (a marker: it has no operations of its own).
class IBootstrapService {
public:
    virtual ~IBootstrapService() = default;
};

}  // namespace game::Bootstrap
