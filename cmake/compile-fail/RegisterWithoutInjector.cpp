// Must not compile: the component declares dependencies, and its registration would make it from
// templates without them, since engine/di/ComponentInjector.h is not included.
#include "engine/core/ComponentRegistry.h"
#include "engine/di/SignalBus.h"
#include "engine/di/Uses.h"

namespace {

class Receiver : public engine::Component, public engine::Uses<engine::SignalBus> {
    ENGINE_COMPONENT(Receiver)
};

}  // namespace

ENGINE_REGISTER_COMPONENT(Receiver);
