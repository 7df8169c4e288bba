#include "game/Core/Services/RemoteConfig/RemoteKey.h"

namespace game::Core::Services::RemoteConfig {
namespace {

std::vector<const RemoteKeyBase*>& Declared() {
    static std::vector<const RemoteKeyBase*> keys;
    return keys;
}

}  // namespace

RemoteKeyBase::RemoteKeyBase(std::string_view name, bool hasDeclaredDefault)
    : _name(name), _hasDeclaredDefault(hasDeclaredDefault) {
    Declared().push_back(this);
}

const std::vector<const RemoteKeyBase*>& RemoteKeyBase::All() {
    return Declared();
}

}  // namespace game::Core::Services::RemoteConfig
