#include "game/Core/Services/Saving/SavingService.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/json/TypeNamedJson.h"

namespace game::Core::Services::Saving {

engine::Task<void> SavingService::Bootstrap() {
    if (!_isBootstrapComplete) {
        Get<engine::SignalBus>()->Subscribe(this, &SavingService::HandleAppStateChanged);
        _isBootstrapComplete = true;
        _items.clear();
        _persistantJsons.emplace(*Get<engine::Preferences>(), SAVED_KEYS_PREFIX);
        Load();
    }
    return engine::Task<void>::Completed();
}

void SavingService::Load() {
    tsl::ordered_map<std::string, engine::TypedValue> loaded;
    for (const auto& [key, text] : _persistantJsons->ToDictionary()) {
        if (text.empty()) {
            loaded[key] = engine::TypedValue();
            continue;
        }
        try {
            loaded[key] = engine::TypeNamedJson::Decode(text);
        } catch (const std::exception& e) {
            loaded[key] = engine::TypedValue();
            engine::Log::Warning(e.what());
        }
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
        if (found->second.Type() == &packageType) {
            return found->second.Value();
        }
        throw std::logic_error("save package \"" + key + "\" holds " + found->second.Type()->Name() +
                               ", not " + packageType.Name());
    }
    std::shared_ptr<void> package = make();
    _items[key] = engine::TypedValue(package, &packageType);
    return package;
}

}  // namespace game::Core::Services::Saving
