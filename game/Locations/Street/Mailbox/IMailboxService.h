#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/rx/ReactiveCommand.h"

namespace game::Locations::Street {

// The mailbox's letter as the letter screen and the mailbox see it: the codes already rewarded, the good
// code written, the letter's end (true after a good code, false after a close) and whether the envelope
// is back.
class IMailboxService {
public:
    virtual ~IMailboxService() = default;
    // Raised with a good code.
    virtual engine::Event<std::string>& GoodFinishInput() = 0;
    virtual engine::ReactiveCommand<bool>& FinishWriteLetter() = 0;
    // The rewarded codes, in the order of their reward (save package "GotPrizeCodes").
    virtual const std::vector<std::string>& GotPrizeCodes() const = 0;
    // Raises GoodFinishInput with the code and keeps the letter away for its restore time.
    virtual void GoodCodeWritten(const std::string& code) = 0;
    // Whether the envelope is to be shown: the letter's restore time, if any, has passed.
    virtual bool CanShowLetter() = 0;
    // Appends the code to the rewarded codes (also when it is there already).
    virtual void AddGotPrizeCode(const std::string& code) = 0;
};

}  // namespace game::Locations::Street
