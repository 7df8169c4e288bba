/*
 * Replaces the saving, remote config, currency, exchanger and restore services with plain
 * containers in memory. A test fills in the remote texts and balances, hands the fakes to the code
 * it checks, and then reads back what was recorded. Objects given the same fake share its state,
 * and nothing is cleared between uses unless the test does it.
 */
#pragma once

// Fakes of the services around the soap stock for the washing tests. Included by tests only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/Core/Currency/ICurrencyExchanger.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Data/ICurrencyService.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"

namespace game::WashingZone::Testing {

// Packages in memory, one per key; `stored` gives a package's first value before it is asked for.
class MemorySavingService final : public Core::Services::Saving::ISavingService {
public:
    // Already completed, so waiting for startup takes no frames.
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }

    // There is nothing to write: callers hold the stored package itself, so their changes are in
    // it at once.
    void Save() override {}

protected:
    // Makes the package on the first request for a key and returns that same object afterwards,
    // ignoring later `make` functions. The type is ignored as well, so a key must be asked for
    // with one type throughout.
    std::shared_ptr<void> GetPackageOfType(const std::string& key, const engine::FieldType&,
                                           const std::function<std::shared_ptr<void>()>& make) override {
        std::shared_ptr<void>& package = _packages[key];
        if (!package) {
            package = make();
        }
        return package;
    }

private:
    std::map<std::string, std::shared_ptr<void>> _packages;
};

// Remote texts by key; every other key reads as no value.
class TextRemoteConfig final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    Core::Services::RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        const auto found = values.find(std::string(key));
        return found == values.end() ? Core::Services::RemoteConfig::ParameterVariant()
                                     : Core::Services::RemoteConfig::ParameterVariant(found->second);
    }
    // A key stored with an empty text still counts as present.
    bool HasValue(std::string_view key) override { return values.count(std::string(key)) > 0; }

    std::map<std::string, std::string> values;
};

// Keeps balances by currency, and one that was never set reads as 0. The setters don't raise
// `changed`, so a test that depends on the event raises it itself.
class FakeCurrency final : public Core::Currency::ICurrencyService {
public:
    engine::Event<Core::Currency::CurrencyType, int>& CurrencyChanged() override { return changed; }
    int GetCurrencyAmount(Core::Currency::CurrencyType type) const override {
        const auto found = balances.find(type);
        return found == balances.end() ? 0 : found->second;
    }
    void SetCurrency(Core::Currency::CurrencyType type, int value) override { balances[type] = value; }
    void AddCurrency(Core::Currency::CurrencyType type, int value) override { balances[type] += value; }
    // A price equal to the balance passes, so 5 from 5 leaves 0. With 2 held and a price of 5 it
    // returns false and the balance stays 2.
    bool TrySubtractCurrency(Core::Currency::CurrencyType type, int value) override {
        if (GetCurrencyAmount(type) < value) {
            return false;
        }
        balances[type] -= value;
        return true;
    }
    // The missing part of a soft price, never below zero: 30 with 20 held gives 10, and 30 with 45
    // held gives 0.
    int GetRequiredSoftValue(int price) const override {
        return std::max(0, price - GetCurrencyAmount(Core::Currency::CurrencyType::SOFT));
    }

    std::map<Core::Currency::CurrencyType, int> balances;
    engine::Event<Core::Currency::CurrencyType, int> changed;
};

// Records the shortfall of each call and adds no money, so a purchase that fell short remains
// unpaid.
class FakeExchanger final : public Core::Currency::ICurrencyExchanger {
public:
    void ShowCurrencyExchanger(int requiredSoftValue) override { shown.push_back(requiredSoftValue); }
    std::vector<int> shown;
};

// A restore set in memory: the ids processed for good.
class MemoryRestoreService final : public ObjectsRestore::IObjectsRestoreService {
public:
    // An empty id never counts as processed, even if one was recorded.
    bool ItemProcessing(const std::string& id) const override {
        return !id.empty() && std::find(processed.begin(), processed.end(), id) != processed.end();
    }
    // Ids are appended without a check for duplicates, so the list's size shows whether an object
    // was processed twice.
    void ProcessObject(const ObjectsRestore::ObjectProcessingData& data) override {
        processed.push_back(data.Id);
    }
    void ProcessObject(const std::string& id, float) override { processed.push_back(id); }
    void ProcessObject(const std::string& id) override { processed.push_back(id); }
    // The restoring calls do nothing, so an id stays processed for the life of the fake.
    bool TryRestoreObject(const std::string&) override { return false; }
    void TryRestoreObjects() override {}
    void ForceRestoreObject(const std::string&) override {}
    void ForceUpdateObjectProcessing(const ObjectsRestore::ObjectProcessingData&) override {}

    std::vector<std::string> processed;
};

}  // namespace game::WashingZone::Testing
