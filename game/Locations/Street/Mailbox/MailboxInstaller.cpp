/*
 * Reads the prize table at once, while the bindings are being installed, and leaves the single
 * MailboxService to the container; registration at scene scope puts both in the scene's container.
 */
#include "game/Locations/Street/Mailbox/MailboxInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Locations/Street/Mailbox/EmojiCodePrizeData.h"
#include "game/Locations/Street/Mailbox/MailboxService.h"

namespace game::Locations::Street {

void MailboxInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(EmojiCodePrizeData::Load());
    container.BindInterfacesAndSelfTo<MailboxService, IMailboxService>().AsSingle();
}

ENGINE_REGISTER_INSTALLER(MailboxInstaller, engine::InstallScope::Scene, 340);

}  // namespace game::Locations::Street
