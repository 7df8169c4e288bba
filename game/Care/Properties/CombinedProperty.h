#pragma once

#include <memory>
#include <vector>

#include "game/Care/Properties/IProperty.h"

namespace game::Properties {

// A need computed from others: the mean of its parts' Progress, recomputed on every change of a part.
// Direct changes are refused; it is never saved.
class CombinedProperty : public IProperty {
public:
    ~CombinedProperty() override;

    // Logs "Trying to update combined property" and changes nothing.
    void UpdateLevelValue(float diff) override;
    const std::vector<std::shared_ptr<IProperty>>& CombinedProperties() const noexcept {
        return _combinedProperties;
    }

protected:
    explicit CombinedProperty(std::vector<std::shared_ptr<IProperty>> parts);

private:
    void Recompute(const float& newValue, const float& oldValue);

    std::vector<std::shared_ptr<IProperty>> _combinedProperties;
};

}  // namespace game::Properties
