#pragma once

#include <memory>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/di/Installer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Care/Properties/PropertyIconData.h"
#include "game/Care/Properties/PropertyMinIdleConfig.h"

namespace game::Properties {

// Binds the needs: the min-idle thresholds, then the needs service, the needs store, the activity
// service and the icon provider, each made at once. Its two fields are editor data
// (content/configs/PropertiesInstaller.json).
class PropertiesInstaller final : public engine::Installer {
    ENGINE_TYPE_NAME(PropertiesInstaller)

public:
    PropertiesInstaller() = default;
    PropertiesInstaller(PropertyMinIdleConfig minIdle, std::vector<PropertyIconData> icons)
        : _propertyMinIdleConfig(std::move(minIdle)), _propertyIconData(std::move(icons)) {}

    // The editor's installer from the current assets; without them (or unreadable: logged) an empty one.
    static std::shared_ptr<PropertiesInstaller> Load();

    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(PropertiesInstaller);

    const PropertyMinIdleConfig& MinIdleConfig() const noexcept { return _propertyMinIdleConfig; }
    const std::vector<PropertyIconData>& IconData() const noexcept { return _propertyIconData; }

private:
    PropertyMinIdleConfig _propertyMinIdleConfig;
    std::vector<PropertyIconData> _propertyIconData;
};

}  // namespace game::Properties
