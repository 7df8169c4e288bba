/*
 * Loads templates, audio clips, pictures and configuration records from a content folder by key,
 * and makes and tracks copies of templates. A load checks its cache first, then builds a path with
 * ContentPath, reads the file and stores the result. Templates, clips and pictures are cached
 * through weak pointers, so a cache entry does not keep its asset loaded, while parsed template
 * JSON and configuration records stay until the store goes. A file-level pointer names the current
 * store, which the constructor replaces and the destructor hands back. Coroutines that outlive the
 * store find out through the token of its lifetime.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/assets/ContentPath.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/json/JsonError.h"

namespace engine {
namespace {

// Not an owner. Each store remembers the one it replaced in _previous, so stores created and
// destroyed in nested order behave as a stack.
Assets* g_current = nullptr;

// Binary mode keeps the bytes as they are on disk, which the PNG decoder depends on.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw AssetError(file.string() + ": cannot be read");
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::shared_ptr<Image> Placeholder() {
    // Magenta, the colour of something missing.
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < Assets::PLACEHOLDER_SIZE * Assets::PLACEHOLDER_SIZE; ++i) {
        rgba.insert(rgba.end(), {255, 0, 255, 255});
    }
    return std::make_shared<Image>(Assets::PLACEHOLDER_SIZE, Assets::PLACEHOLDER_SIZE, std::move(rgba));
}

}  // namespace

Assets::Assets(std::filesystem::path contentRoot) : _root(std::move(contentRoot)), _previous(g_current) {
    g_current = this;
    // Clips named by key in templates (AudioSource's "_clip") come from the current store.
    AudioClip::SetKeyLoader([](std::string_view key) -> std::shared_ptr<AudioClip> {
        // Looked up at the time of the call instead of capturing `this`, because the loader stays
        // registered after this store is destroyed. Without a current store the clip is null.
        Assets* assets = Assets::TryCurrent();
        return assets ? assets->LoadAudioClip(key) : nullptr;
    });
}

Assets::~Assets() {
    // Cancels the tokens held by suspended LoadAsync and InstantiateAsync calls, so they throw on
    // resuming instead of using the destroyed store.
    _lifetime.End();
    // Drops the hold on the templates; the instances themselves are not destroyed here.
    _instances.clear();
    // A store that has since been replaced leaves the newer one current.
    if (g_current == this) {
        g_current = _previous;
    }
}

Assets& Assets::Current() {
    if (g_current == nullptr) {
        throw std::logic_error("no asset system: construct an engine::Assets first");
    }
    return *g_current;
}

void assets_detail::LogUnreadableConfig(const std::exception& error, std::string_view context,
                                        std::string_view consequence) {
    // The choice also decides the log level: an exception entry without a consequence, an error
    // entry with one.
    if (consequence.empty()) {
        Log::Exception(error, context);
    } else {
        Log::Error("{0}: cannot be read ({1}); {2}", context, error.what(), consequence);
    }
}

Assets* Assets::TryCurrent() noexcept {
    return g_current;
}

std::string Assets::TemplateFile(std::string_view key) const {
    return ContentPath(_root, "templates", key, ".json").string();
}

const JsonValue& Assets::TemplateJson(std::string_view key) {
    if (auto it = _templateJson.find(key); it != _templateJson.end()) {
        return it->second;
    }
    std::filesystem::path file = ContentPath(_root, "templates", key, ".json");
    // With an error code, a failing file system query counts as "not a file" and ends in the
    // AssetError below instead of a filesystem_error.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw AssetError(file.string() + ": no template with the key \"" + std::string(key) + "\"");
    }
    JsonValue json;
    try {
        json = JsonValue::Parse(ReadFile(file));
    } catch (const JsonError& error) {
        throw AssetError(file.string() + ": " + error.what());
    }
    // The reference stays valid while further entries are added, since map nodes do not move. The
    // loader needs that: nested templates add their JSON while the outer one is still being read.
    return _templateJson.emplace(std::string(key), std::move(json)).first->second;
}

std::shared_ptr<Template> Assets::LoadTemplate(std::string_view key) {
    if (auto it = _templates.find(key); it != _templates.end()) {
        // An expired entry falls through, and the template is built again from the JSON kept in
        // _templateJson, without reading the file.
        if (auto loaded = it->second.lock()) {
            return loaded;
        }
    }
    // _loading holds the keys being built, outermost first. If A refers to B and B to A, it is [A,
    // B] when A is asked for again, and the throw ends what would be endless recursion.
    if (std::find(_loading.begin(), _loading.end(), key) != _loading.end()) {
        throw AssetError(TemplateFile(key) + ": templates refer to each other in a loop through \"" +
                         std::string(key) + "\"");
    }
    _loading.emplace_back(key);
    std::shared_ptr<Template> loaded;
    try {
        // The loader gets JSON and file names by key, and whole templates through LoadTemplate,
        // which is how this method comes to call itself.
        TemplateLoader loader(
            [this](std::string_view k) -> const JsonValue& { return TemplateJson(k); },
            [this](std::string_view k) { return TemplateFile(k); },
            [this](std::string_view k) -> std::shared_ptr<const Template> { return LoadTemplate(k); });
        loaded = loader.Load(key);
    } catch (...) {
        // The key must go on failure too, or the next attempt to load it would be reported as a
        // loop.
        _loading.erase(std::find(_loading.begin(), _loading.end(), key));
        throw;
    }
    _loading.erase(std::find(_loading.begin(), _loading.end(), key));
    _templates[std::string(key)] = loaded;
    return loaded;
}

std::shared_ptr<AudioClip> Assets::LoadAudioClip(std::string_view key) {
    if (auto it = _clips.find(key); it != _clips.end()) {
        if (auto loaded = it->second.lock()) {
            return loaded;
        }
    }
    std::filesystem::path file = ContentPath(_root, "audio", key, ".wav");
    std::error_code ec;
    // A .wav wins over an .ogg with the same key. When neither exists, `file` is still the .wav
    // path, and AudioClip::Load deals with the missing file.
    if (!std::filesystem::exists(file, ec)) {
        std::filesystem::path ogg = ContentPath(_root, "audio", key, ".ogg");
        if (std::filesystem::exists(ogg, ec)) {
            file = ogg;
        }
    }
    std::shared_ptr<AudioClip> clip = AudioClip::Load(file);
    _clips[std::string(key)] = clip;
    return clip;
}

std::shared_ptr<Image> Assets::LoadPicture(std::string_view key) {
    if (auto it = _pictures.find(key); it != _pictures.end()) {
        if (auto loaded = it->second.lock()) {
            return loaded;
        }
    }
    // Comes before the placeholder fallback, so a refused key throws, whereas a missing or
    // undecodable picture does not.
    std::filesystem::path file = ContentPath(_root, "pictures", key, ".png");
    std::shared_ptr<Image> picture;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Log::Warning("Assets: no picture \"" + std::string(key) + "\" (" + file.string() +
                     "); using a placeholder");
        picture = Placeholder();
    } else {
        int width = 0;
        int height = 0;
        int channels = 0;
        std::string bytes = ReadFile(file);
        // The final 4 asks for RGBA whatever the file contains, so the buffer size depends on
        // width and height and not on `channels`.
        stbi_uc* pixels =
            stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                  static_cast<int>(bytes.size()), &width, &height, &channels, 4);
        if (pixels == nullptr) {
            Log::Warning("Assets: picture " + file.string() + " cannot be decoded (" + stbi_failure_reason() +
                         "); using a placeholder");
            picture = Placeholder();
        } else {
            // The cast makes the whole product std::size_t, not int. A 2 by 1 picture gives 2 * 1
            // * 4 = 8 bytes.
            std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
            stbi_image_free(pixels);
            picture = std::make_shared<Image>(width, height, std::move(rgba));
        }
    }
    // Placeholders are cached as well, so the warning is not repeated while somebody holds the
    // picture.
    _pictures[std::string(key)] = picture;
    return picture;
}

std::shared_ptr<void> Assets::FindConfig(const std::string& name) const {
    auto it = _configs.find(name);
    // The type is erased here and Load<T> casts it back unchecked, so a name has to be used with
    // one T throughout.
    return it == _configs.end() ? nullptr : it->second;
}

void Assets::StoreConfig(const std::string& name, std::shared_ptr<void> config) {
    _configs[name] = std::move(config);
}

JsonValue Assets::ReadConfigJson(const std::string& name) const {
    std::filesystem::path file = ContentPath(_root, "configs", name, ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw AssetError(file.string() + ": no configuration asset " + name);
    }
    try {
        // Nothing is cached at this point: after a failure the next load reads the file again.
        return JsonValue::Parse(ReadFile(file));
    } catch (const JsonError& error) {
        throw AssetError(file.string() + ": " + error.what());
    }
}

void Assets::WarnUnknownMembers(const std::string& name, const std::vector<std::string>& members) const {
    for (const std::string& member : members) {
        Log::Warning(ContentPath(_root, "configs", name, ".json").string() + ": no field takes \"" + member +
                     "\" (the key is ignored)");
    }
}

void Assets::ThrowConfigError(const std::string& name, const std::exception& error) const {
    throw AssetError(ContentPath(_root, "configs", name, ".json").string() + ": " + error.what());
}

GameObject& Assets::Instantiate(const std::shared_ptr<Template>& asset, const InstantiateParams& params,
                                DiContainer* container) {
    if (asset == nullptr) {
        throw AssetError("Instantiate: no template");
    }
    InstantiateParams placement = params;
    if (container != nullptr) {
        // The caller's hook runs first, then the injection, both before Awake. The hook is
        // captured by value, so the wrapper does not depend on `params`.
        placement.beforeAwake = [container, before = params.beforeAwake](GameObject& root) {
            if (before) {
                before(root);
            }
            container->InjectInstance(root);
        };
    }
    GameObject& instance = engine::Instantiate(asset->Root(), placement);
    // Clearing dead entries before adding one keeps the list from growing with instances that were
    // destroyed elsewhere.
    Sweep();
    _instances.push_back({Ref<GameObject>(&instance), asset});
    return instance;
}

Task<Ref<GameObject>> Assets::InstantiateAsync(AssetReference reference, Transform* parent,
                                               DiContainer* container, bool worldSpace) {
    // Token and parent reference are taken before the first suspension, because the store or the
    // parent may be gone when the coroutine resumes.
    const engine::CancellationToken alive = _lifetime.Token();
    Ref<Transform> parentRef(parent);
    std::shared_ptr<Template> asset = reference.Asset<Template>();
    if (asset == nullptr) {
        asset = co_await LoadAsync<Template>(reference.Key());
    } else {
        // An already loaded template still waits a frame, so callers see the same timing on both
        // paths.
        co_await NextFrame();
    }
    // Has to precede any use of a member, as `this` may no longer exist.
    if (alive.IsCancellationRequested()) {
        throw AssetError("the asset system was shut down before " + reference.ToString() +
                         " was instantiated");
    }
    // The raw pointer is just compared with null here, to tell "no parent wanted" from "parent
    // destroyed meanwhile".
    if (parent != nullptr && !parentRef) {
        throw AssetError("the parent for " + reference.ToString() + " was destroyed while it loaded");
    }
    InstantiateParams params;
    params.parent = parentRef.Get();
    params.worldPositionStays = worldSpace;
    co_return Ref<GameObject>(&Instantiate(asset, params, container));
}

bool Assets::ReleaseInstance(GameObject& instance) {
    // An instance already marked for destruction is dropped here, so releasing it a second time in
    // the same frame warns and returns false.
    Sweep();
    auto it = std::find_if(_instances.begin(), _instances.end(),
                           [&](const Instance& entry) { return entry.object.Get() == &instance; });
    bool tracked = it != _instances.end();
    if (tracked) {
        _instances.erase(it);
    } else {
        Log::Warning("Assets: ReleaseInstance of \"" + instance.Name() +
                     "\", which was not made by the asset system");
    }
    Object::Destroy(&instance);
    return tracked;
}

std::size_t Assets::InstanceCount() const {
    Sweep();
    return _instances.size();
}

std::size_t Assets::InstanceCount(const Template& asset) const {
    Sweep();
    return static_cast<std::size_t>(
        std::count_if(_instances.begin(), _instances.end(),
                      [&](const Instance& entry) { return entry.asset.get() == &asset; }));
}

void Assets::Sweep() const {
    // Objects marked for destruction count as gone at once, although they exist until the end of
    // the frame. The null test must come first, since the second one dereferences.
    std::erase_if(_instances,
                  [](const Instance& entry) { return !entry.object || entry.object->IsDestroyRequested(); });
}

}  // namespace engine
