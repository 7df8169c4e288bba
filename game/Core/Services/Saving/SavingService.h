#pragma once

#include <memory>
#include <optional>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/core/TypeName.h"
#include "engine/di/SignalBus.h"
#include "engine/di/Uses.h"
#include "engine/json/TypedValue.h"
#include "engine/prefs/Preferences.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Utils/Persistent/PersistentStringDictionary.h"

namespace game::Core::Services::Saving {

// Keeps every save package in memory and writes them all, as JSON with type names, into the string
// dictionary "savedKeys" whenever the application loses focus; the store is then flushed.
//
// A stored text that does not decode loads as an empty entry and is left untouched in the store until a
// package is made for its key. A package that fails to encode keeps its last stored text.
class SavingService final : public engine::Uses<engine::SignalBus, engine::Preferences>,
                            public ISavingService {
    ENGINE_TYPE_NAME(SavingService)

public:
    static constexpr const char* SAVED_KEYS_PREFIX = "savedKeys";

    engine::Task<void> Bootstrap() override;
    using ISavingService::GetPackage;

    // Writes every package and flushes the store (run on each focus loss).
    void Save();

protected:
    std::shared_ptr<void> GetPackageOfType(const std::string& key, const engine::FieldType& packageType,
                                           const std::function<std::shared_ptr<void>()>& make) override;

private:
    void Load();
    void HandleAppStateChanged(const Signals::AppStateChangeSignal& signal);

    // Every package of this run by key, in the order keys were first added; a null value is a key whose
    // stored text gave no package.
    tsl::ordered_map<std::string, engine::TypedValue> _items;
    bool _isBootstrapComplete = false;
    std::optional<Utils::Persistent::PersistentStringDictionary> _persistantJsons;
};

}  // namespace game::Core::Services::Saving
