#include "packages/services-sdk/Perivo/PerivoApi.h"

#include <optional>

#include "engine/core/Log.h"
#include "packages/services-sdk/Core/DeviceProperties/DeviceProps.h"
#include "packages/services-sdk/Core/Orbex.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "packages/services-sdk/Core/Utils/LogMask.h"

namespace game::OrbexSdk::Perivo {

namespace {

engine::JsonValue OrNull(const std::optional<std::string>& value) {
    return value ? engine::JsonValue(*value) : engine::JsonValue();
}

engine::Task<> Post(std::shared_ptr<Core::Utils::JsonWebRequestWrapper> client, std::string path,
                    engine::JsonValue body, std::shared_ptr<bool> warned) {
    const bool readable =
        co_await client->Deliver(std::move(path), std::move(body), PerivoApi::TIMEOUT_SECONDS);
    if (!readable && !*warned) {
        *warned = true;
        engine::Log::Warning("Perivo: the service took a report but its answer is not JSON (said once)");
    }
}

}  // namespace

PerivoApi::PerivoApi(std::string token, std::string firebaseInstanceId)
    : _token(std::move(token)),
      _firebaseInstanceId(std::move(firebaseInstanceId)),
      _requestWrapper(std::make_shared<Core::Utils::JsonWebRequestWrapper>()),
      _warnedUnreadableAnswer(std::make_shared<bool>(false)) {
    _requestWrapper->SetBaseUrl(Core::OrbexRuntime::Current().Settings().PurchaseTrackerUrl + "/api/v2")
        .AddHeader("Authorization", "Bearer " + _token);
}

engine::JsonValue PerivoApi::GetDefaultArgs() const {
    Core::DeviceProperties::DeviceProps& device = Core::Orbex::DeviceProps();
    engine::JsonValue args = engine::JsonValue::MakeObject();
    args.Append("token", _token);
    args.Append("idfa", OrNull(device.GetIDFA()));
    args.Append("idfm", OrNull(device.GetIDFM()));
    args.Append("idfv", OrNull(device.GetIDFV()));
    args.Append("appsflyer_uid", device.GetAFID());
    if (!_firebaseInstanceId.empty()) {
        args.Append("firebase_instance_id", _firebaseInstanceId);
    }
    return args;
}

engine::Task<> PerivoApi::TryCollectPurchase(const Data::BaseTransactionData& transactionData) {
    engine::JsonValue body = GetDefaultArgs();
    body.Append("transaction", transactionData.ToJson());
    return Send("/transaction/", std::move(body));
}

engine::Task<> PerivoApi::TryCollectPurchasesRestore(
    const std::vector<Storage::ITransactionStorage::Record>& transactionDataSet) {
    engine::JsonValue list = engine::JsonValue::MakeArray();
    for (const auto& record : transactionDataSet) {
        list.PushBack(record->ToJson());
    }
    engine::JsonValue body = GetDefaultArgs();
    body.Append("transactions", std::move(list));
    return Send("/transactions-restore/", std::move(body));
}

engine::Task<> PerivoApi::Send(std::string path, engine::JsonValue body) {
    engine::JsonValue logged = engine::JsonValue::MakeObject();
    for (const auto& [name, member] : body.AsObject()) {
        if (name != "token") {
            logged.Append(name, member);
        }
    }
    engine::Log::Info("Perivo: POST {0} {1}", path, Core::Utils::LogMask::MaskSecretMembers(logged).Dump());
    return Post(_requestWrapper, std::move(path), std::move(body), _warnedUnreadableAnswer);
}

}  // namespace game::OrbexSdk::Perivo
