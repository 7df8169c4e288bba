/*
 * Decodes the stored texts once into typed packages, hands out shared handles to them, and encodes
 * them back on a focus loss. The first GetPackage or Save starts the service if Bootstrap has not
 * run. A text that gives no package leaves a null entry in _items and its key in _undecodable; the
 * text is copied aside when a caller asks for the package, before a later save can replace it.
 */
#include "game/Core/Services/Saving/SavingService.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/json/TypeNamedJson.h"

namespace game::Core::Services::Saving {

engine::Task<void> SavingService::Bootstrap() {
    if (!_isBootstrapComplete) {
        Get<engine::SignalBus>()->Subscribe(this, &SavingService::HandleAppStateChanged);
        _isBootstrapComplete = true;
        _items.clear();
        _persistantJsons.emplace(*Get<engine::Preferences>(), SAVED_KEYS_PREFIX);
        // Comes before Load, so that packages whose keys the list had lost are read too.
        _persistantJsons->RebuildKeyList();
        Load();
    }
    return engine::Task<void>::Completed();
}

void SavingService::Load() {
    tsl::ordered_map<std::string, engine::TypedValue> loaded;
    _undecodable.clear();
    for (const auto& [key, text] : _persistantJsons->ToDictionary()) {
        if (key.empty()) {
            // The list's leading empty key names no package.
            continue;
        }
        std::string problem;
        if (text.empty()) {
            problem = "is empty";
        } else {
            try {
                loaded[key] = engine::TypeNamedJson::Decode(text);
                continue;
            } catch (const std::exception& e) {
                problem = std::string("does not decode (") + e.what() + ")";
            }
        }
        // The null entry holds the key's place in the order, and Save skips it.
        loaded[key] = engine::TypedValue();
        _undecodable.insert(key);
        engine::Log::Warning("SavingService: package \"" + key + "\" " + problem +
                             "; it starts from its default and its text is kept aside");
    }
    _items = std::move(loaded);
}

void SavingService::HandleAppStateChanged(const Signals::AppStateChangeSignal& signal) {
    if (!signal.HasFocus) {
        Save();
    }
}

void SavingService::Save() {
    if (!_isBootstrapComplete) {
        Bootstrap().Forget();
    }
    for (const auto& [key, package] : _items) {
        if (package.IsNull()) {
            // Nothing was made for this key in this run: its stored text (if any) stays as it is.
            continue;
        }
        // Caught per package, so one failure does not stop the rest. Encoding comes before Set,
        // which a throw therefore never reaches.
        try {
            std::string text = engine::TypeNamedJson::Encode(package);
            _persistantJsons->Set(key, text);
        } catch (const std::exception& e) {
            // The last stored text of the key is kept.
            engine::Log::Warning(e.what());
        }
    }
    Get<engine::Preferences>()->Save();
}

std::shared_ptr<void> SavingService::GetPackageOfType(const std::string& key,
                                                      const engine::FieldType& packageType,
                                                      const std::function<std::shared_ptr<void>()>& make) {
    if (!_isBootstrapComplete) {
        Bootstrap().Forget();
    }
    auto found = _items.find(key);
    if (found != _items.end() && !found->second.IsNull()) {
        // Types are compared by address, so each package type needs a single FieldType object.
        if (found->second.Type() == &packageType) {
            return found->second.Value();
        }
        // Holders of the old handle keep it, but the entry is replaced below and their item is no
        // longer written.
        const std::optional<std::string> keptAs = KeepStoredTextAside(key);
        engine::Log::Warning("SavingService: package \"" + key + "\" holds " + found->second.Type()->Name() +
                             ", not " + packageType.Name() + "; it starts from its default" +
                             (keptAs ? " and its text is kept as \"" + *keptAs + "\"" : std::string()));
    } else if (_undecodable.count(key) != 0) {
        if (const std::optional<std::string> keptAs = KeepStoredTextAside(key)) {
            engine::Log::Info("SavingService: the text of package \"" + key + "\" is kept as \"" + *keptAs +
                              "\"");
        }
    }
    _undecodable.erase(key);
    // Reached only when no usable package is held; otherwise the caller's default goes unused.
    std::shared_ptr<void> package = make();
    _items[key] = engine::TypedValue(package, &packageType);
    return package;
}

// Call it after getting the package, since Bootstrap makes _persistantJsons, and before the next
// Save, which overwrites the text to be kept.
void SavingService::ReportDamaged(const std::string& key, const std::string& problem) {
    const std::optional<std::string> keptAs = KeepStoredTextAside(key);
    engine::Log::Warning("SavingService: package \"" + key + "\" " + problem +
                         (keptAs ? "; its text is kept as \"" + *keptAs + "\"" : std::string()));
}

std::optional<std::string> SavingService::KeepStoredTextAside(const std::string& key) {
    // A package made in this run and not saved yet has no text to keep.
    if (!_persistantJsons->Has(key)) {
        return std::nullopt;
    }
    if (!_brokenJsons) {
        // BrokenTexts adds ".broken" to the prefix itself.
        _brokenJsons.emplace(*Get<engine::Preferences>(), SAVED_KEYS_PREFIX);
    }
    // An empty text is kept too: it shows when the package was lost.
    return _brokenJsons->Keep(key, _persistantJsons->Get(key, std::string()));
}

}  // namespace game::Core::Services::Saving
