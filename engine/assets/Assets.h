#pragma once

#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/Template.h"
#include "engine/async/Task.h"
#include "engine/async/Wait.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonValue.h"
#include "engine/platform/Image.h"

namespace engine {

class DiContainer;

// The asset system: editor data read from the content folder by key.
//
//     templates/<key>.json    Template (see TemplateLoader for the format)
//     configs/<class>.json    configuration records, decoded with JsonCodec
//     audio/<key>.wav|.ogg    AudioClip (a missing clip is a short tone and a warning)
//     pictures/<key>.png      Image (a missing or undecodable picture is a plain placeholder and a warning)
//
// Loaded assets are shared while someone holds them; a template stays loaded while an instance made
// from it lives. Keys are names inside the folder: absolute paths and ".." are refused.
// One Assets is current at a time (the most recently constructed one), as AssetReference uses it.
class Assets {
public:
    static constexpr int PLACEHOLDER_SIZE = 8;

    explicit Assets(std::filesystem::path contentRoot);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    // Throws std::logic_error when there is none.
    static Assets& Current();
    static Assets* TryCurrent() noexcept;

    const std::filesystem::path& ContentRoot() const { return _root; }

    // Synchronous loads; AssetError when the asset cannot be loaded.
    std::shared_ptr<Template> LoadTemplate(std::string_view key);
    std::shared_ptr<AudioClip> LoadAudioClip(std::string_view key);
    std::shared_ptr<Image> LoadPicture(std::string_view key);
    // The record T from configs/<TypeName<T>()>.json, read once and shared.
    template <class T>
    std::shared_ptr<T> LoadConfig();

    // Load<T>(key) for T = Template, AudioClip, Image, or a configuration record (key = file name).
    template <class T>
    std::shared_ptr<T> Load(std::string_view key);
    // The same, finishing on the next frame, as a streaming asset system does. Errors end the task.
    template <class T>
    Task<std::shared_ptr<T>> LoadAsync(std::string key);

    // A copy of the template (core Instantiate: Awake/OnEnable inside the call, Start next frame),
    // tracked by the asset system. With a container, the copy is injected before its callbacks run
    // (DiContainer::InjectInstance: a root with installers gets its own child container).
    GameObject& Instantiate(const std::shared_ptr<Template>& asset, const InstantiateParams& params = {},
                            DiContainer* container = nullptr);
    // Loads the reference's template (unless loaded) and instantiates it under `parent`, keeping its
    // local pose (or its world pose when `worldSpace`); finishes on a later frame.
    Task<Ref<GameObject>> InstantiateAsync(AssetReference reference, Transform* parent = nullptr,
                                           DiContainer* container = nullptr, bool worldSpace = false);
    // Destroys an instance (at the end of the frame) and stops tracking it. False, with a warning, when
    // the object was not made by Instantiate here (it is destroyed all the same).
    bool ReleaseInstance(GameObject& instance);
    // Live instances made here, in all or of one template.
    std::size_t InstanceCount() const;
    std::size_t InstanceCount(const Template& asset) const;

private:
    struct Instance {
        Ref<GameObject> object;
        std::shared_ptr<Template> asset;
    };

    const JsonValue& TemplateJson(std::string_view key);
    std::string TemplateFile(std::string_view key) const;
    void Sweep() const;
    std::shared_ptr<void> FindConfig(const std::string& name) const;
    void StoreConfig(const std::string& name, std::shared_ptr<void> config);
    JsonValue ReadConfigJson(const std::string& name) const;
    // Logs each member of configs/<name>.json that no field takes.
    void WarnUnknownMembers(const std::string& name, const std::vector<std::string>& members) const;
    [[noreturn]] void ThrowConfigError(const std::string& name, const std::exception& error) const;

    std::filesystem::path _root;
    std::map<std::string, std::weak_ptr<Template>, std::less<>> _templates;
    std::map<std::string, JsonValue, std::less<>> _templateJson;
    std::vector<std::string> _loading;
    std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> _clips;
    std::map<std::string, std::weak_ptr<Image>, std::less<>> _pictures;
    std::map<std::string, std::shared_ptr<void>, std::less<>> _configs;
    mutable std::vector<Instance> _instances;
    engine::Lifetime _lifetime;
    Assets* _previous = nullptr;
};

// The configuration asset T of the current assets, or a default T: silently without current assets (a
// program or a test without content), with one log line when it cannot be read. With a consequence the
// line is the error "<context>: cannot be read (<what>); <consequence>", else the exception after
// "<context>: ".
template <class T>
std::shared_ptr<T> LoadConfigOrDefault(std::string_view context, std::string_view consequence = {});

template <class T>
std::shared_ptr<T> Assets::LoadConfig() {
    static_assert(HasTypeName<T>, "a configuration record needs a stable name (ENGINE_TYPE_NAME)");
    return Load<T>(TypeName<T>());
}

template <class T>
std::shared_ptr<T> Assets::Load(std::string_view key) {
    if constexpr (std::is_same_v<T, Template>) {
        return LoadTemplate(key);
    } else if constexpr (std::is_same_v<T, AudioClip>) {
        return LoadAudioClip(key);
    } else if constexpr (std::is_same_v<T, Image>) {
        return LoadPicture(key);
    } else {
        std::string name(key);
        if (auto cached = FindConfig(name)) {
            return std::static_pointer_cast<T>(cached);
        }
        JsonValue json = ReadConfigJson(name);
        auto config = std::make_shared<T>();
        try {
            JsonReader reader(false, true);
            reader.Read(json, FieldTypeOf<T>(), config.get());
            WarnUnknownMembers(name, reader.UnknownMembers());
        } catch (const std::exception& error) {
            ThrowConfigError(name, error);
        }
        StoreConfig(name, config);
        return config;
    }
}

template <class T>
Task<std::shared_ptr<T>> Assets::LoadAsync(std::string key) {
    const engine::CancellationToken alive = _lifetime.Token();
    co_await NextFrame();
    if (alive.IsCancellationRequested()) {
        throw AssetError("the asset system was shut down before \"" + key + "\" was loaded");
    }
    co_return Load<T>(key);
}

namespace assets_detail {

void LogUnreadableConfig(const std::exception& error, std::string_view context, std::string_view consequence);

template <class T>
Task<std::shared_ptr<T>> LoadThroughCurrent(std::string key) {
    return Assets::Current().LoadAsync<T>(std::move(key));
}

template <class T>
std::string NameOfAsset(const T& asset, const std::string& key) {
    if constexpr (std::is_same_v<T, Template> || std::is_same_v<T, AudioClip>) {
        return asset.Name();
    } else {
        (void)asset;
        return key;
    }
}

}  // namespace assets_detail

template <class T>
std::shared_ptr<T> LoadConfigOrDefault(std::string_view context, std::string_view consequence) {
    if (Assets* assets = Assets::TryCurrent()) {
        try {
            return assets->LoadConfig<T>();
        } catch (const std::exception& error) {
            assets_detail::LogUnreadableConfig(error, context, consequence);
        }
    }
    return std::make_shared<T>();
}

}  // namespace engine
