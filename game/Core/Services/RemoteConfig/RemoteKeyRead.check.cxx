// Compiled by the tests RemoteKeys.*: only keys declared in RemoteKeys can be read.
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"

using namespace game::Core::Services::RemoteConfig;

bool Read(IRemoteConfigService& remote) {
#if defined(READ_DECLARED)
    return remote.Get(RemoteKeys::SkipTutorial);
#elif defined(READ_MADE_UP_KEY)
    return remote.Get(RemoteKey<bool>{"skipTutorail"});  // RemoteKey is made only by RemoteKeys
#elif defined(READ_BY_NAME)
    return remote.GetValue("skipTutorial").BoolValue();  // raw reads are the service's own
#endif
}
