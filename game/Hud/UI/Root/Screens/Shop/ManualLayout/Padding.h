#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {

// Inner margins of a layout, in whole UI units.
struct Padding {
    ENGINE_TYPE_NAME(Padding)

    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    ENGINE_FIELDS(Padding);

    friend bool operator==(const Padding&, const Padding&) = default;
};

}  // namespace game::UI::Root::Screens::Shop::ManualLayout
