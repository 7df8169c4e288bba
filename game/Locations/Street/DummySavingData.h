#pragma once

#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Vector3.h"

namespace game::Locations::Street {

struct Vector3Data {
    ENGINE_TYPE_NAME(Vector3Data)

    float x = 0;
    float y = 0;
    float z = 0;

    static Vector3Data From(const engine::Vector3& v) { return {v.x, v.y, v.z}; }
    engine::Vector3 ToVector3() const { return {x, y, z}; }
    ENGINE_FIELDS(Vector3Data);
};

// One handle's connector position in world space; `type` is the handle's DummyPivotType number.
struct DummyPivotSavingData {
    ENGINE_TYPE_NAME(DummyPivotSavingData)

    int type = 0;
    Vector3Data position;
    ENGINE_FIELDS(DummyPivotSavingData);
};

// A dummy's pose: its root's world Euler angles and one entry per handle type, in the order first saved.
struct DummySavingData {
    ENGINE_TYPE_NAME(DummySavingData)

    std::string id;
    Vector3Data orbitRotation;
    std::vector<DummyPivotSavingData> pivotPositions;
    ENGINE_FIELDS(DummySavingData);
};

}  // namespace game::Locations::Street
