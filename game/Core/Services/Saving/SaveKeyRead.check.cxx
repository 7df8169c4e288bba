// Compiled by the tests SaveKeys.*: a save package is read with the item type its key declares.
#include "game/Core/Services/Saving/ISavingService.h"

using namespace game::Core::Services::Saving;

namespace {
const SaveKey<bool> OPENED{"opened"};
}

bool Read(ISavingService& saving) {
#if defined(READ_DECLARED)
    return saving.GetPackage(OPENED, false)->Item();
#elif defined(READ_AS_OTHER_TYPE)
    return saving.GetPackage<int>(OPENED, 0)->Item() != 0;
#endif
}
