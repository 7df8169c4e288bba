/*
 * Lets purchase tests run without a network, a store or real saved purchases. A test flips
 * SwitchableHttp to bring the connection up or down, and Checker wraps it in a network status
 * checker whose probes then see the change. MemoryStorage keeps records by product id and
 * confirmations by transaction id, in public fields that a test can fill or inspect.
 * StoreCatalogue supplies the settings of the simulated shop, and TempFolder a directory on disk.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/async/Task.h"
#include "engine/async/Wait.h"
#include "engine/http/IHttpClient.h"
#include "engine/testing/TempDir.h"
#include "packages/inapp/IPurchasesStorage.h"
#include "packages/network-status/NetworkStatusChecker.h"
#include "vendors/billing/BillingSimulationSettings.h"

namespace game::Quillo::InApp::Testing {

// Answers every probe on the next frame: OK while Online, else a connection error.
class SwitchableHttp final : public engine::IHttpClient {
public:
    bool Online = true;
    int Requests = 0;

    void Send(engine::HttpRequest, Completion onComplete) override {
        ++Requests;
        // Online is read now and passed by value, so flipping it before the next frame leaves a
        // request already sent with its old answer.
        Answer(std::move(onComplete), Online).Forget();
    }

private:
    static engine::Task<> Answer(Completion onComplete, bool ok) {
        // Waiting a frame first keeps the completion from running inside Send.
        co_await engine::NextFrame();
        engine::HttpResponse response;
        response.Ok = ok;
        response.Status = ok ? 200 : 0;
        response.Result = ok ? engine::HttpResult::Success : engine::HttpResult::ConnectionError;
        onComplete(response);
    }
};

inline std::shared_ptr<NetworkStatus::NetworkStatusChecker> Checker(std::shared_ptr<SwitchableHttp> http) {
    return std::make_shared<NetworkStatus::NetworkStatusChecker>(5, 5, "http://probe.test/", std::move(http));
}

// Purchase records and confirmations in memory.
class MemoryStorage final : public IPurchasesStorage {
public:
    tsl::ordered_map<std::string, PurchaseData> Records;
    std::set<std::string> Confirmed;

    void Save(const PurchaseData& purchaseData) override {
        PurchaseData copy = purchaseData;
        // The stored copy drops product; the caller's object keeps it. Saving the same productId
        // again replaces the record in its old place in the order.
        copy.product = nullptr;
        Records.insert_or_assign(purchaseData.productId, copy);
    }
    bool Has(const std::string& productId) const override { return Records.contains(productId); }
    std::vector<PurchaseData> ToArray() const override {
        std::vector<PurchaseData> out;
        for (const auto& [id, record] : Records) {
            out.push_back(record);
        }
        return out;
    }
    void Delete(const std::string& productId) override { Records.erase(productId); }
    bool IsConfirmed(const std::string& transactionId) const override {
        return Confirmed.contains(transactionId);
    }
};

inline vendors::billing::BillingSimulationSettings StoreCatalogue() {
    using vendors::billing::ProductType;
    vendors::billing::BillingSimulationSettings s;
    s.Seed = 11;
    s.AnswerDelaySeconds = 0.1f;
    // Each price stands as text and as a number a million times as large: 0.99 is 990000. The last
    // value of vip is seven days in seconds, 604800.
    s.Products = {
        {"gems", ProductType::Consumable, "Gems", "", "US$0.99", "USD", 990000, 0},
        {"noads", ProductType::NonConsumable, "No adverts", "", "$2.99", "USD", 2990000, 0},
        {"vip", ProductType::Subscription, "VIP", "", "$3.99", "USD", 3990000, 7 * 24 * 3600.0},
    };
    return s;
}

// A data folder of its own, removed with the object.
class TempFolder : public engine::testing::TempDir {
public:
    explicit TempFolder(const std::string& name) : TempDir("inapp-test-" + name) {}
};

}  // namespace game::Quillo::InApp::Testing
