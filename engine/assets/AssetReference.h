#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/async/Task.h"
#include "engine/json/FieldTraits.h"

namespace engine {

// A handle on one loadable asset by key (an asset id or an address text). Copies are the same
// reference: they share the load state and compare equal; two references made from the same key are
// different references.
//
// LoadAsync starts the load through the current Assets and finishes on a later frame; while a load is
// started (until Release), further LoadAsync calls give the same load. In templates an AssetReference
// field is written as its key (text) or null.
class AssetReference {
public:
    AssetReference() : AssetReference(std::string()) {}
    explicit AssetReference(std::string key);

    const std::string& Key() const { return _state->key; }
    bool IsEmpty() const { return _state->key.empty(); }
    // True from the first LoadAsync until Release.
    bool IsLoadStarted() const { return _state->started; }

    // T is Template, AudioClip, Image or a configuration record (see Assets::Load).
    template <class T>
    Task<std::shared_ptr<T>> LoadAsync() const;

    // The loaded asset when it is a T; null before the load has finished, after Release, or when the
    // reference was loaded as another type.
    template <class T>
    std::shared_ptr<T> Asset() const {
        if (_state->asset == nullptr || _state->assetType != std::type_index(typeid(T))) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(_state->asset);
    }
    bool IsLoaded() const { return _state->asset != nullptr; }
    // The name of the loaded asset (a template's root name, a clip's name, the key of a picture);
    // nothing while it is not loaded.
    std::optional<std::string> AssetName() const;

    // Lets go of the loaded asset; a load still running ends without being kept.
    void Release() const;

    // "[key]", for logs.
    std::string ToString() const { return "[" + _state->key + "]"; }

    friend bool operator==(const AssetReference& a, const AssetReference& b) { return a._state == b._state; }
    std::size_t Hash() const { return std::hash<const void*>()(_state.get()); }

private:
    struct State {
        std::string key;
        bool started = false;
        std::uint64_t generation = 0;
        std::any task;  // Task<std::shared_ptr<T>> of the running or finished load
        std::shared_ptr<void> asset;
        std::type_index assetType = typeid(void);
        std::string assetName;
    };

    template <class T>
    // Holds the state weakly: the state keeps the task, so a strong hold would keep both alive for good.
    static Task<std::shared_ptr<T>> Load(std::weak_ptr<State> weak);
    static void Store(State& state, std::uint64_t generation, std::shared_ptr<void> asset,
                      std::type_index type, std::string name);
    [[noreturn]] static void ThrowLoadedAsOther(const State& state);

    std::shared_ptr<State> _state;
};

namespace assets_detail {
// How each asset class is loaded and named, defined in engine/assets/Assets.h: a file that calls LoadAsync<T>
// includes it.
template <class T>
Task<std::shared_ptr<T>> LoadThroughCurrent(std::string key);
template <class T>
std::string NameOfAsset(const T& asset, const std::string& key);
}  // namespace assets_detail

template <class T>
Task<std::shared_ptr<T>> AssetReference::LoadAsync() const {
    if (_state->started) {
        if (auto* running = std::any_cast<Task<std::shared_ptr<T>>>(&_state->task)) {
            return *running;
        }
        ThrowLoadedAsOther(*_state);
    }
    _state->started = true;
    Task<std::shared_ptr<T>> task = Load<T>(_state);
    _state->task = task;
    return task;
}

template <class T>
Task<std::shared_ptr<T>> AssetReference::Load(std::weak_ptr<State> weak) {
    std::uint64_t generation = 0;
    std::string key;
    if (const std::shared_ptr<State> state = weak.lock()) {
        generation = state->generation;
        key = state->key;
    }
    std::shared_ptr<T> asset = co_await assets_detail::LoadThroughCurrent<T>(key);
    if (const std::shared_ptr<State> state = weak.lock()) {
        Store(*state, generation, asset, std::type_index(typeid(T)), assets_detail::NameOfAsset(*asset, key));
    }
    co_return asset;
}

// In templates and configuration records an AssetReference is its key.
template <>
struct FieldTraits<AssetReference> {
    static std::unique_ptr<FieldType> Make();
};

}  // namespace engine

template <>
struct std::hash<engine::AssetReference> {
    std::size_t operator()(const engine::AssetReference& reference) const noexcept {
        return reference.Hash();
    }
};
