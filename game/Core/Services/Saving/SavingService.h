#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include <tsl/ordered_map.h>

#include "engine/core/TypeName.h"
#include "engine/di/SignalBus.h"
#include "engine/di/Uses.h"
#include "engine/json/TypedValue.h"
#include "engine/prefs/Preferences.h"
#include "game/Core/Services/Saving/BrokenTexts.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Utils/Persistent/PersistentStringDictionary.h"

namespace game::Core::Services::Saving {

// Keeps every save package in memory and writes them all, as JSON with type names, into the string
// dictionary "savedKeys" whenever the application loses focus; the store is then flushed.
//
// The key list is rebuilt from the stored packages when it is missing or does not match them. A stored
// text that is empty or does not decode (a NaN or infinite number, a number out of its field's range, an
// enum value its names do not list), or a package asked for with another item type than it holds, is reported
// with its key and the reason; the caller gets its default, and before the default is first written the
// old text is kept under "savedKeys.broken/<key>" (then "<key>#2", ... when that already holds another
// text), so that it can still be recovered. A package that fails to encode keeps its last stored text.
class SavingService final : public engine::Uses<engine::SignalBus, engine::Preferences>,
                            public ISavingService {
    ENGINE_TYPE_NAME(SavingService)

public:
    static constexpr const char* SAVED_KEYS_PREFIX = "savedKeys";
    static constexpr const char* BROKEN_KEYS_PREFIX = "savedKeys.broken";

    engine::Task<void> Bootstrap() override;
    using ISavingService::GetPackage;

    // Writes every package and flushes the store (run on each focus loss).
    void Save() override;
    void ReportDamaged(const std::string& key, const std::string& problem) override;
    using ISavingService::ReportDamaged;

protected:
    std::shared_ptr<void> GetPackageOfType(const std::string& key, const engine::FieldType& packageType,
                                           const std::function<std::shared_ptr<void>()>& make) override;

private:
    void Load();
    // Copies the stored text of `key` under BROKEN_KEYS_PREFIX; the name it was kept under, or nothing.
    std::optional<std::string> KeepStoredTextAside(const std::string& key);
    void HandleAppStateChanged(const Signals::AppStateChangeSignal& signal);

    // Every package of this run by key, in the order keys were first added; a null value is a key whose
    // stored text gave no package.
    tsl::ordered_map<std::string, engine::TypedValue> _items;
    bool _isBootstrapComplete = false;
    std::optional<Utils::Persistent::PersistentStringDictionary> _persistantJsons;
    std::optional<BrokenTexts> _brokenJsons;
    // Keys whose stored text did not decode and has not been kept aside yet.
    std::unordered_set<std::string> _undecodable;
};

}  // namespace game::Core::Services::Saving
