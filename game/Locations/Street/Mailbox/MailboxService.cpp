/*
 * Keeps the rewarded codes in a save package and leaves the letter's absence to the restore
 * service, so a good code takes two separate steps: GoodCodeWritten starts the absence, and
 * AddGotPrizeCode records the reward when the bus brings it.
 */
#include "game/Locations/Street/Mailbox/MailboxService.h"

#include "engine/core/Log.h"
#include "game/Core/Services/RemoteConfig/RemoteKeys.h"

namespace game::Locations::Street {

using Core::Services::RemoteConfig::RemoteKeys;

void MailboxService::Initialize() {
    _gotPrizeCodes = Get<Core::Services::Saving::ISavingService>()->GetPackage<std::vector<std::string>>(
        GOT_PRIZE_CODES_KEY, {});
}

const std::vector<std::string>& MailboxService::GotPrizeCodes() const {
    // A lasting empty list, so that the returned reference is valid before Initialize too.
    static const std::vector<std::string> none;
    return _gotPrizeCodes ? _gotPrizeCodes->Item() : none;
}

void MailboxService::GoodCodeWritten(const std::string& code) {
    _goodFinishInput.Raise(code);
    const double hours =
        Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(RemoteKeys::MailRestoreTime);
    engine::Log::Info("MailboxService: good code {0}; the letter is away for {1} h", code, hours);
    Get<ObjectsRestore::IObjectsRestoreService>()->ProcessObject(LETTER_SAVING_KEY,
                                                                 static_cast<float>(hours));
}

bool MailboxService::CanShowLetter() {
    auto& restore = *Get<ObjectsRestore::IObjectsRestoreService>();
    // Comes first, so that an absence whose time is up can end before the next line asks about it.
    restore.TryRestoreObject(LETTER_SAVING_KEY);
    return !restore.ItemProcessing(LETTER_SAVING_KEY);
}

void MailboxService::AddGotPrizeCode(const std::string& code) {
    // Lets a code be added before the container has initialised the service.
    if (!_gotPrizeCodes) {
        Initialize();
    }
    _gotPrizeCodes->Item().push_back(code);
}

}  // namespace game::Locations::Street
