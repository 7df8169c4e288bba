#pragma once

#include "engine/core/Component.h"
#include "engine/di/Installer.h"

namespace engine {

// An installer that sits on a scene object or a template root, with its editor fields:
//
//     class HeaderInstaller : public engine::InstallerComponent {
//         ENGINE_COMPONENT(HeaderInstaller)
//     public:
//         void InstallBindings(engine::DiContainer& container) override { container.BindInstance(_header); }
//         ENGINE_FIELDS(HeaderInstaller);   // OwnFields in the .cpp: v(ENGINE_FIELD(_header),
//         engine::Required);
//     private:
//         engine::Ref<Header> _header;
//     };
//
// On a template root, the installers fill the instance's own child container (DiContainer::InjectInstance).
class InstallerComponent : public Component, public Installer {};

}  // namespace engine
