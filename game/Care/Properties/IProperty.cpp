/*
 * Implements the level shared by all needs: clamped updates, unclamped sets, and saving through a
 * small wrapper struct.
 */
#include "game/Care/Properties/IProperty.h"

#include "engine/core/Format.h"

namespace game::Properties {

namespace {

// The saved form of a level: {"Value": level}.
struct SavedLevel {
    ENGINE_TYPE_NAME(SavedLevel)
    float Value = 0;
    void Fields(engine::FieldVisitor& v) { v(ENGINE_FIELD(Value)); }
};

}  // namespace

IProperty::IProperty(float initialValue) : level(0.0f) {
    _max = 1;
    level.Set(initialValue);
}

std::string IProperty::ToString() const {
    return engine::Format("{0}: {1}", std::string(ClassName()), level.Value());
}

// Clamps before storing, so 0.9 + 0.3 is stored as 1 and listeners see one change.
void IProperty::UpdateLevelValue(float diff) {
    float next = level.Value() + diff;
    if (next < _min) {
        next = _min;
    } else if (next > _max) {
        next = _max;
    }
    level.Set(next);
}

void IProperty::SetLevel(float value) {
    level.Set(value);
}

// Serves loading and saving: when saving, the level is set to its own value, so listeners stay
// quiet.
void IProperty::Fields(engine::FieldVisitor& v) {
    SavedLevel saved{level.Value()};
    v(engine::FieldName("level"), saved);
    level.Set(saved.Value);
}

}  // namespace game::Properties
