/*
 * Holds the part of an asset reference that does not depend on the asset's type, and its JSON
 * field type. Plain copies share one State, so storing or releasing through one shows in the
 * others. A load notes the generation when it starts and hands it to Store at the end; Release
 * raises the number, so a late result is dropped.
 */
#include "engine/assets/AssetReference.h"

#include "engine/assets/AssetError.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonValue.h"

namespace engine {
namespace {

class AssetReferenceFieldType final : public CustomFieldType {
public:
    AssetReferenceFieldType()
        : CustomFieldType(FieldKind::Custom, "AssetReference", std::type_index(typeid(AssetReference)),
                          true) {}
    std::shared_ptr<void> Create() const override { return std::make_shared<AssetReference>(); }
    // A copy is a reference of its own to the same key, as a component copy holds its own reference.
    bool Copy(const void* from, void* to) const override {
        *static_cast<AssetReference*>(to) = AssetReference(static_cast<const AssetReference*>(from)->Key());
        return true;
    }
    void Write(const void* value, JsonValue& out) const override {
        const auto& reference = *static_cast<const AssetReference*>(value);
        // An empty key is written as null, which Read turns back into an empty reference.
        out = reference.IsEmpty() ? JsonValue() : JsonValue(reference.Key());
    }
    void Read(const JsonValue& in, void* value) const override {
        if (in.IsNull()) {
            *static_cast<AssetReference*>(value) = AssetReference();
        } else if (in.IsString()) {
            *static_cast<AssetReference*>(value) = AssetReference(in.AsString());
        } else {
            throw JsonError("an asset reference is a key (text), found " + in.Dump());
        }
    }
};

}  // namespace

AssetReference::AssetReference(std::string key) : _state(std::make_shared<State>()) {
    _state->key = std::move(key);
}

std::optional<std::string> AssetReference::AssetName() const {
    // Tests the asset and not the name, so a loaded asset with an empty name still gives a value.
    if (_state->asset == nullptr) {
        return std::nullopt;
    }
    return _state->assetName;
}

void AssetReference::Release() const {
    // A load started at generation 0 that ends after this step made it 1 is not kept, even if a
    // new load has begun meanwhile. The key stays, so LoadAsync can start again.
    ++_state->generation;
    _state->started = false;
    _state->task.reset();
    _state->asset.reset();
    _state->assetType = typeid(void);
    _state->assetName.clear();
}

void AssetReference::Store(State& state, std::uint64_t generation, std::shared_ptr<void> asset,
                           std::type_index type, std::string name) {
    if (state.generation != generation) {
        return;  // released while loading
    }
    state.asset = std::move(asset);
    state.assetType = type;
    state.assetName = std::move(name);
}

void AssetReference::ThrowLoadedAsOther(const State& state) {
    // Reached when a load is started and its task is not of the type asked for. That holds until
    // Release, even after the load has finished.
    throw AssetError("the asset reference " + ("[" + state.key + "]") +
                     " is already loading as another type");
}

std::unique_ptr<FieldType> FieldTraits<AssetReference>::Make() {
    return std::make_unique<AssetReferenceFieldType>();
}

}  // namespace engine
