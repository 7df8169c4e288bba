#pragma once

#include "engine/json/FieldType.h"

namespace engine {

class CloneMap;
class Component;

// Copies serialized fields from one value to another of the same type, deeply: records field by field,
// lists and dictionaries element by element, values behind pointers as new objects of their own class.
// References into the copied tree (CloneMap) are pointed at the copies; others are kept.
class FieldCopier {
public:
    static void CopyValue(const FieldType& type, const void* from, void* to, const CloneMap* map);
    // The serialized fields of `from` into `to`, a component of the same class.
    static void CopyComponent(const Component& from, Component& to, const CloneMap& map);
    // Makes Instantiate copy components through their fields (ComponentRegistry::SetFieldCopier).
    // Done automatically at start-up by every program that has fields.
    static void Install();
};

}  // namespace engine
