#include "packages/services-sdk/Perivo/Perivo.h"

#include <exception>
#include <stdexcept>

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Core/DeviceProperties/DeviceProps.h"
#include "packages/services-sdk/Core/Orbex.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "packages/services-sdk/Core/Utils/LogMask.h"
#include "packages/services-sdk/Perivo/Data/AndroidTransactionData.h"
#include "packages/services-sdk/Perivo/PerivoApi.h"
#include "packages/services-sdk/Perivo/Storage/TransactionStorage.h"

namespace game::OrbexSdk::Perivo {

struct Perivo::State : Core::OrbexRuntime::PartState {
    vendors::billing::IExtensionProvider* ExtensionProvider = nullptr;
    std::unique_ptr<PerivoApi> Api;
    std::unique_ptr<Storage::ITransactionStorage> Storage;
};

namespace {

// Parses one level of the receipt; the parser's message is left out, as it quotes the receipt.
engine::JsonValue ParseReceiptPart(const std::string& text, const std::string& productId, const char* part) {
    try {
        return engine::JsonValue::Parse(text);
    } catch (const std::exception&) {
        throw std::runtime_error("Perivo: the " + std::string(part) + " of the receipt of " + productId +
                                 " is not JSON");
    }
}

}  // namespace

void Perivo::Initialize(vendors::billing::IExtensionProvider* extensionProvider,
                        std::string firebaseInstanceId) {
    if (!Core::Orbex::IsInitialized()) {
        engine::Log::Error("Perivo require OrbexSdk initialization");
        return;
    }
    const std::shared_ptr<State> state = Core::OrbexRuntime::Current().Part<State>();
    state->ExtensionProvider = extensionProvider;
    state->Api =
        std::make_unique<PerivoApi>(Core::Orbex::Token().value_or(""), std::move(firebaseInstanceId));
    state->Storage = std::make_unique<Storage::TransactionStorage<Data::AndroidTransactionData>>();
    ResendPurchases(state).Forget();
}

Data::AndroidTransactionData Perivo::TransactionDataFromProduct(const vendors::billing::Product& product) {
    Data::AndroidTransactionData data;
    data.productId = product.Definition.Id;
    data.title = product.Metadata.LocalizedTitle;
    data.currency = product.Metadata.IsoCurrencyCode;
    data.orderId = product.TransactionId;
    data.revenue = product.Metadata.LocalizedPrice;
    data.isOneTimePayment = product.Definition.Type != vendors::billing::ProductType::Subscription;
    data.countryCode = Core::Orbex::DeviceProps().GetCountry();

    const engine::JsonValue receipt = ParseReceiptPart(product.Receipt, data.productId, "text");
    const engine::JsonValue* payloadText = receipt.Find("Payload");
    if (!receipt.IsObject() || !payloadText || !payloadText->IsString()) {
        throw std::runtime_error("Perivo: the receipt of " + data.productId +
                                 " is not a JSON object with a \"Payload\" text");
    }
    if (payloadText->AsString().empty()) {
        return data;
    }
    const engine::JsonValue payload = ParseReceiptPart(payloadText->AsString(), data.productId, "payload");
    if (!payload.IsObject()) {
        throw std::runtime_error("Perivo: the payload of the receipt of " + data.productId +
                                 " is not a JSON object");
    }
    const engine::JsonValue* jsonText = payload.Find("json");
    if (!jsonText || !jsonText->IsString()) {
        return data;
    }
    const engine::JsonValue json = ParseReceiptPart(jsonText->AsString(), data.productId, "purchase data");
    if (!json.IsObject()) {
        return data;
    }
    if (const engine::JsonValue* token = json.Find("purchaseToken"); token && token->IsString()) {
        data.purchaseToken = token->AsString();
    }
    if (const engine::JsonValue* orderId = json.Find("orderId"); orderId && orderId->IsString()) {
        data.orderId = orderId->AsString();
    }
    return data;
}

void Perivo::TrackPurchaseEvent(const vendors::billing::Product& product) {
    Core::OrbexRuntime* runtime = Core::OrbexRuntime::TryCurrent();
    if (!runtime) {
        return;
    }
    const std::shared_ptr<State> state = runtime->Part<State>();
    if (!state->Api) {
        return;
    }
    ReportPurchase(state, product).Forget();
}

engine::Task<> Perivo::ReportPurchase(std::shared_ptr<State> state, vendors::billing::Product product) {
    auto record = std::make_shared<Data::AndroidTransactionData>(TransactionDataFromProduct(product));
    try {
        co_await state->Api->TryCollectPurchase(*record);
        co_return;
    } catch (const std::exception& e) {
        if (!state->Alive()) {
            co_return;
        }
        engine::Log::Error("Perivo: {0}", Core::Utils::LogMask::WithoutInputExcerpt(e.what()));
    }
    state->Storage->AddPurchase(record, false);
    state->Storage->SavePurchases();
}

engine::Task<> Perivo::ResendPurchases(std::shared_ptr<State> state) {
    while (state->Alive()) {
        co_await engine::Delay(RESEND_INTERVAL_SECONDS);
        if (!state->Alive()) {
            break;
        }
        const std::vector<Storage::ITransactionStorage::Record> pending = state->Storage->GetPurchases(false);
        const std::vector<Storage::ITransactionStorage::Record> restores = state->Storage->GetPurchases(true);
        for (const auto& record : pending) {
            bool sent = false;
            try {
                co_await state->Api->TryCollectPurchase(*record);
                sent = true;
            } catch (const std::exception&) {
                // Tried again at the next pass.
            }
            if (!state->Alive()) {
                co_return;
            }
            if (sent) {
                state->Storage->RemovePurchase(record, false);
            }
        }
        if (!restores.empty()) {
            bool sent = false;
            try {
                co_await state->Api->TryCollectPurchasesRestore(restores);
                sent = true;
            } catch (const std::exception&) {
            }
            if (!state->Alive()) {
                co_return;
            }
            if (sent) {
                for (const auto& record : restores) {
                    state->Storage->RemovePurchase(record, true);
                }
            }
        }
        state->Storage->SavePurchases();
    }
}

}  // namespace game::OrbexSdk::Perivo
