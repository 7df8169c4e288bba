#pragma once

#include "engine/di/Installer.h"

namespace game::Locations::Street {

// Binds the prize table (content/configs/EmojiCodePrizeData.json) and then MailboxService to its
// interfaces and itself, each once. Installed in the game scene's container: the letter screen, made by
// the game navigator, and the street's mailbox both use them.
class MailboxInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Locations::Street
