/*
 * Teaches the field system to treat a RawJsonValue as one opaque value: reading stores the
 * incoming JSON and writing hands it back, with no look at its structure.
 */
#include "game/Configs/RawJsonValue.h"

#include <typeindex>

#include "engine/json/FieldType.h"

namespace game::Configs {

namespace {

class RawJsonFieldType final : public engine::CustomFieldType {
public:
    // The type index ties this handler to RawJsonValue; the casts below rely on receiving pointers
    // to that type.
    RawJsonFieldType()
        : engine::CustomFieldType(engine::FieldKind::Custom, "RawJsonValue",
                                  std::type_index(typeid(RawJsonValue)), true) {}
    std::shared_ptr<void> Create() const override { return std::make_shared<RawJsonValue>(); }
    bool Copy(const void* from, void* to) const override {
        *static_cast<RawJsonValue*>(to) = *static_cast<const RawJsonValue*>(from);
        return true;
    }
    void Write(const void* value, engine::JsonValue& out) const override {
        out = static_cast<const RawJsonValue*>(value)->Json;
    }
    void Read(const engine::JsonValue& in, void* value) const override {
        // Replaces the whole value; nothing is merged with the default record.
        static_cast<RawJsonValue*>(value)->Json = in;
    }
};

}  // namespace

}  // namespace game::Configs

// Defined outside the game namespace because it is a member of an engine template's
// specialisation.
std::unique_ptr<engine::FieldType> engine::FieldTraits<game::Configs::RawJsonValue>::Make() {
    return std::make_unique<game::Configs::RawJsonFieldType>();
}
