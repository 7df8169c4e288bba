#pragma once

#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/rx/ReactiveCommand.h"
#include "game/Cat/PropsInteraction/StandIns/ICustomizationService.h"

namespace game::Cat::PropsInteraction {

// Stand-in until the customisation store exists: remembers worn and found item types in memory and
// removes the items' world objects.
class CustomizationService final : public ICustomizationService {
    ENGINE_TYPE_NAME(CustomizationService)

public:
    void PutOn(ICustomizable& item) override;
    void AddFoundCustomizationItem(ICustomizable& item) override;
    std::vector<std::string> FoundCustomizationItems() const override { return _found; }
    engine::ReactiveCommand<bool>& IsCustomizationShopActive() override { return _isCustomizationShopActive; }

    const std::vector<std::string>& WornItems() const { return _worn; }
    const std::vector<std::string>& FoundItems() const { return _found; }

private:
    void AddFound(const std::string& type);

    std::vector<std::string> _worn;
    std::vector<std::string> _found;
    engine::ReactiveCommand<bool> _isCustomizationShopActive;
};

}  // namespace game::Cat::PropsInteraction
