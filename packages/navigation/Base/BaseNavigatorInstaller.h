#pragma once

#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/di/DiError.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/FieldVisitor.h"

namespace game::Navigation::Base {

// Binds one navigator under `_navigatorId` in the container that runs this installer, eagerly, from a
// child container that holds the navigator, its instances manager and its root: this component's own
// transform, under which every screen is created. Run it on the container that must see the
// navigator (`container.Install(installer)`) before that container starts.
template <class TNavigator, class TScreen>
class BaseNavigatorInstaller : public engine::InstallerComponent {
public:
    void InstallBindings(engine::DiContainer& container) override {
        engine::Ref<BaseNavigatorInstaller> self(this);
        container.Bind<TNavigator>()
            .WithId(_navigatorId)
            .FromSubContainerResolve([self](engine::DiContainer& sub) {
                BaseNavigatorInstaller* installer = self.Get();
                if (installer == nullptr) {
                    throw engine::DiError(
                        "the installer of a navigator was destroyed before its container started");
                }
                sub.BindInstance(installer->GetTransform());
                installer->InstallDeps(sub);
            })
            .AsSingle()
            .NonLazy();
    }

    const std::string& NavigatorId() const noexcept { return _navigatorId; }
    void SetNavigatorId(std::string navigatorId) { _navigatorId = std::move(navigatorId); }

    ENGINE_FIELDS(BaseNavigatorInstaller);

protected:
    // Binds the navigator, its template list and its instances manager in the navigator's container.
    virtual void InstallDeps(engine::DiContainer& container) = 0;

private:
    std::string _navigatorId;
};

template <class TNavigator, class TScreen>
void BaseNavigatorInstaller<TNavigator, TScreen>::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_navigatorId));
}

}  // namespace game::Navigation::Base
