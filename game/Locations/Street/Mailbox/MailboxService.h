/*
 * Declares the service through which a written letter reaches the mailbox. It owns two events that
 * MailboxProps subscribes to in Start: GoodCodeWritten raises the one with the code, while the
 * finish is only exposed here, to be raised through the returned reference. The list of codes and
 * the letter's absence are stored apart, under two keys.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Locations/Street/Mailbox/IMailboxService.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"

namespace game::Locations::Street {

// The letter's state: the saved list of rewarded codes and the letter's absence, kept by the objects'
// restore service under "Letter" for "mailRestoreTime" hours after a good code.
class MailboxService final
    : public IMailboxService,
      public engine::IInitializable,
      public engine::Uses<Core::Services::Saving::ISavingService, ObjectsRestore::IObjectsRestoreService,
                          Core::Services::RemoteConfig::IRemoteConfigService> {
    ENGINE_TYPE_NAME(MailboxService)

public:
    // Another name would leave the codes of existing saves behind, and with them the boxes still
    // to be put back.
    static inline const Core::Services::Saving::SaveKey<std::vector<std::string>> GOT_PRIZE_CODES_KEY{
        "GotPrizeCodes"};
    static constexpr const char* LETTER_SAVING_KEY = "Letter";

    void Initialize() override;

    engine::Event<std::string>& GoodFinishInput() override { return _goodFinishInput; }
    engine::ReactiveCommand<bool>& FinishWriteLetter() override { return _finishWriteLetter; }
    const std::vector<std::string>& GotPrizeCodes() const override;
    void GoodCodeWritten(const std::string& code) override;
    bool CanShowLetter() override;
    void AddGotPrizeCode(const std::string& code) override;

private:
    // Null until Initialize, which both users of the list check. New codes are appended to Item()
    // in place, so a reference from GotPrizeCodes sees them.
    std::shared_ptr<Core::Services::Saving::ISaveContainer<std::vector<std::string>>> _gotPrizeCodes;
    engine::Event<std::string> _goodFinishInput;
    engine::ReactiveCommand<bool> _finishWriteLetter;
};

}  // namespace game::Locations::Street
