#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::Properties {

class IProperty;

// A change applied to one need over time. Saved with its class name.
class IPropertyModifier {
    ENGINE_TYPE_NAME(IPropertyModifier)

public:
    virtual ~IPropertyModifier() = default;

    virtual std::vector<std::string>& Tags() = 0;
    // The exact class of need it changes.
    virtual std::type_index PropertyType() const = 0;
    // Applies the change due since the previous application.
    virtual void Modify() = 0;
    // False once finished and to be removed.
    virtual bool IsAlive() const = 0;
    // Binds the modifier to `property` (null when it is not of the modifier's class).
    virtual void SetProperty(const std::shared_ptr<IProperty>& property) = 0;
    virtual void Fields(engine::FieldVisitor& v) = 0;
};

}  // namespace game::Properties
